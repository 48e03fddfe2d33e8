#include "host/terminal/tour_grid_steps.h"

#include <commctrl.h>

#include <string>

#include "host/terminal/screenshot.h"
#include "win/error_report.h"

namespace {

// Control numbers of the module's dialog template.
constexpr int kListRadio = 7009;
constexpr int kBlockGrid = 7017;

// The head of the column sorted by: the day's price change, a number column
// the list does not open sorted by.
constexpr wchar_t kSortedHead[] = L"涨幅";
// Descending, then ascending.
constexpr int kSortClicks = 2;

// Grid row 1 is the first block: row 0 is the totals row.
constexpr int kFirstBlockRow = 1;

// The first block row in sight: the grid scrolls to keep its selected row
// shown, which a sort may have moved far down, and a menu opened there would
// reach past the window's picture.
int FirstBlockRowInSight(HWND grid) {
    const int top = static_cast<int>(SendMessageW(grid, LVM_GETTOPINDEX, 0, 0));
    return top < kFirstBlockRow ? kFirstBlockRow : top;
}

// The menu's window class, a system class named by its atom.
constexpr wchar_t kMenuClass[] = L"#32768";
// How often the menu's loop is asked whether the menu shows, and how many
// times before the step gives up (about three seconds).
constexpr UINT kMenuPollMs = 100;
constexpr int kMenuPolls = 30;

void PutCursor(HWND window, POINT at) {
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
}

// The messages of a click of mouse button `down`/`up`, in their order.
void PostClick(HWND window, POINT at, UINT down, UINT up, WPARAM held) {
    PutCursor(window, at);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, where);
    PostMessageW(window, down, held, where);
    PostMessageW(window, up, 0, where);
}

std::wstring HeadText(HWND header, int item) {
    wchar_t text[128] = {};
    HDITEMW head{};
    head.mask = HDI_TEXT;
    head.pszText = text;
    head.cchTextMax = 128;
    if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item),
                      reinterpret_cast<LPARAM>(&head)))
        return std::wstring();
    return text;
}

// The sort arrow a header item shows (HDF_SORTUP, HDF_SORTDOWN), 0 for none.
int HeadArrow(HWND header, int item) {
    HDITEMW head{};
    head.mask = HDI_FORMAT;
    if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item),
                      reinterpret_cast<LPARAM>(&head)))
        return 0;
    return head.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

// The header item whose text starts with `head`, or -1.
int FindHead(HWND header, const wchar_t* head) {
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        if (HeadText(header, item).rfind(head, 0) == 0) return item;
    }
    return -1;
}

bool ShowBlockList(TourContext& tour, HWND& grid) {
    if (!tour.ClickButton(kListRadio)) return false;
    tour.Settle();
    grid = tour.FindGrid(kBlockGrid);
    if (grid && !IsWindowVisible(grid)) {
        tour.error = "the block list does not show";
        return false;
    }
    return grid != nullptr;
}

// Two left clicks on the head of the 涨幅 column, as a user clicks it: the
// first sorts descending, the second ascending, each shown by the header
// item's own sort arrow. Each click must change the arrow.
bool SortByChange(TourContext& tour) {
    HWND grid = nullptr;
    if (!ShowBlockList(tour, grid)) return false;
    HWND header = reinterpret_cast<HWND>(SendMessageW(grid, LVM_GETHEADER, 0, 0));
    const int item = header ? FindHead(header, kSortedHead) : -1;
    RECT rect{};
    RECT shown{};
    if (item < 0 || !SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(item),
                                  reinterpret_cast<LPARAM>(&rect))) {
        tour.error = "the block list has no head 涨幅";
        return false;
    }
    GetClientRect(header, &shown);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    if (!PtInRect(&shown, centre)) {
        tour.error = "the head 涨幅 of the block list is scrolled out of sight";
        return false;
    }
    for (int click = 0; click < kSortClicks; ++click) {
        const int before = HeadArrow(header, item);
        PostClick(header, centre, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
        tour.Settle();
        if (HeadArrow(header, item) == before) {
            tour.error = "a click on the head 涨幅 did not sort the block list";
            return false;
        }
    }
    return true;
}

// The menu's loop is modal, so the picture is taken from inside it: a
// thread timer, which the loop dispatches, finds the menu, pictures it over
// the module's window, and closes it without a choice.
struct MenuPicture {
    TourContext* tour = nullptr;
    UINT_PTR timer = 0;
    int polls = 0;
    bool done = false;
};
MenuPicture* g_menuPicture = nullptr;  // the one being taken, while its step runs

HWND ShownMenu() {
    HWND menu = FindWindowW(kMenuClass, nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

void PictureAndCloseMenu(MenuPicture* shot) {
    HWND menu = ShownMenu();
    if (!menu && ++shot->polls < kMenuPolls) return;
    shot->done = true;
    KillTimer(nullptr, shot->timer);
    TourContext& tour = *shot->tour;
    if (!menu) {
        tour.error = "a right-click on a block row opened no menu";
        return;
    }
    RedrawWindow(menu, nullptr, nullptr, RDW_UPDATENOW);
    RgbImage image;
    if (CaptureWindowWithPopup(tour.Module(), menu, image)) {
        tour.picture = std::move(image);
    } else {
        tour.error = "cannot read the pixels of the open menu";
    }
    EndMenu();
}

void CALLBACK OnMenuTimer(HWND, UINT, UINT_PTR, DWORD) {
    MenuPicture* shot = g_menuPicture;
    if (!shot || shot->done) return;
    // Called from the menu's loop: nothing may be thrown through it. The
    // step then fails for want of a picture.
    try {
        PictureAndCloseMenu(shot);
    } catch (...) {
        ReportCaughtException(L"tour: the grid menu's picture");
        shot->done = true;
        KillTimer(nullptr, shot->timer);
        EndMenu();
    }
}

bool OpenAndPictureGridMenu(TourContext& tour) {
    HWND grid = nullptr;
    if (!ShowBlockList(tour, grid)) return false;
    RECT row{};
    row.left = LVIR_BOUNDS;
    if (!SendMessageW(grid, LVM_GETITEMRECT, FirstBlockRowInSight(grid),
                      reinterpret_cast<LPARAM>(&row))) {
        tour.error = "the block grid shows no block row";
        return false;
    }
    MenuPicture shot;
    shot.tour = &tour;
    shot.timer = SetTimer(nullptr, 0, kMenuPollMs, OnMenuTimer);
    if (!shot.timer) {
        tour.error = "no timer to picture the menu with";
        return false;
    }
    g_menuPicture = &shot;
    PostClick(grid, POINT{row.left + 60, (row.top + row.bottom) / 2}, WM_RBUTTONDOWN, WM_RBUTTONUP,
              MK_RBUTTON);
    // The menu opens, is pictured and closes while the posted clicks are
    // handled; the rounds end once the timer has given its answer.
    for (int round = 0; round < kMenuPolls + 10 && !shot.done; ++round) tour.Settle();
    if (!shot.done) KillTimer(nullptr, shot.timer);
    g_menuPicture = nullptr;
    if (!shot.done && tour.error.empty()) tour.error = "the menu's picture was never taken";
    if (!tour.error.empty()) return false;
    tour.Settle();
    if (ShownMenu()) {
        tour.error = "the grid's menu stayed open";
        return false;
    }
    return tour.picture.has_value();
}

}  // namespace

void AddGridTourSteps(std::vector<TourStep>& steps) {
    steps.push_back({"sorted-list", SortByChange});
    steps.push_back({"grid-menu", OpenAndPictureGridMenu});
}
