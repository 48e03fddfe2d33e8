// The scoped GDI holders: who owns an object through moves, resets and
// releases, what the live count says meanwhile, and the text settings holder
// against a memory DC. Whether an object still exists is asked of the system
// (GetObjectType is 0 for a deleted one).
#include "win/scoped_gdi.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

#include "win/gdi_count.h"

namespace {

bool Exists(HGDIOBJ object) { return object && GetObjectType(object) != 0; }

// ---- ownership ----------------------------------------------------------------

// What an operation left inside its scope, before its holders went.
struct Inside {
    // A difference, so a count already above zero from elsewhere in the process does not matter.
    long live = 0;  // live count, relative to before
    bool aExists = false;
    bool bExists = false;
    HBRUSH released = nullptr;  // handed out of the holders
};

// One row of the table: an operation and what must hold at two moments, while its holders still
// live and after they have gone. The lambdas capture nothing, which lets them convert to the plain
// function pointer.
struct OwnershipCase {
    const char* name;
    // Works on two brushes the case owns; a holder takes one or both.
    Inside (*run)(HBRUSH a, HBRUSH b, long before);
    // Inside the scope.
    long live;
    bool aExists;
    bool bExists;
    // When true, `released` must be `a` itself; otherwise it must be null.
    bool aHandedOut;
    // Once every holder has gone.
    bool aExistsAfter;
    bool bExistsAfter;
};

// Called in the return statement of a case, so it runs before that case's local holders are
// destroyed and sees the state they keep alive.
Inside Observe(HBRUSH a, HBRUSH b, long before) {
    Inside seen;
    seen.live = gdi_count::Live() - before;
    seen.aExists = Exists(a);
    seen.bExists = Exists(b);
    return seen;
}

// The values after each lambda are live, aExists, bExists, aHandedOut, aExistsAfter, bExistsAfter.
// A brush that no holder takes adds nothing to the live count and outlives the case, as `b` does
// in the first row.
const OwnershipCase kOwnershipCases[] = {
    {"MoveConstructionHandsTheObjectOn",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush first(a);
         ScopedBrush second(std::move(first));
         EXPECT_EQ(first.get(), nullptr);
         EXPECT_EQ(second.get(), a);
         return Observe(a, b, before);
     },
     1, true, true, false, false, true},
    {"MoveAssignmentDeletesWhatTheTargetHeld",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush first(a);
         ScopedBrush second(b);
         // Both brushes are held here, so the count is 2; the assignment deletes `b` and moves `a`
         // over, leaving 1. At the end of the scope `a` goes too, so neither exists afterwards.
         second = std::move(first);
         EXPECT_EQ(first.get(), nullptr);
         EXPECT_EQ(second.get(), a);
         return Observe(a, b, before);
     },
     1, true, false, false, false, false},
    {"MoveAssignmentOntoAnEmptyHolder",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush first(a);
         ScopedBrush second;
         // Nothing to delete in the target, so the count stays 1 and the unheld `b` is untouched.
         second = std::move(first);
         return Observe(a, b, before);
     },
     1, true, true, false, false, true},
    {"SelfMoveAssignmentKeepsTheObject",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush first(a);
         ScopedBrush& same = first;
         // Source and target are one holder through the reference. An assignment that deleted the
         // target's object first would leave `first` with a dead handle, or empty.
         first = std::move(same);
         EXPECT_EQ(first.get(), a);
         return Observe(a, b, before);
     },
     1, true, true, false, false, true},
    {"ResetDeletesTheOldObjectAndHoldsTheNew",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush holder(a);
         holder.reset(b);
         EXPECT_EQ(holder.get(), b);
         return Observe(a, b, before);
     },
     1, false, true, false, false, false},
    {"ResetToTheSameObjectKeepsIt",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush holder(a);
         // Deleting the old object without comparing would destroy the very brush the holder is to
         // keep.
         holder.reset(a);
         return Observe(a, b, before);
     },
     1, true, true, false, false, true},
    {"ResetToNothingDeletesAtOnce",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush holder(a);
         holder.reset();
         EXPECT_FALSE(holder);
         return Observe(a, b, before);
     },
     0, false, true, false, false, true},
    {"ReleaseHandsTheObjectToTheCaller",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush holder(a);
         // Release ends the ownership but not the object: the count drops to 0 while `a` still
         // exists, and it survives the holder's destructor.
         const HBRUSH out = holder.release();
         EXPECT_FALSE(holder);
         Inside seen = Observe(a, b, before);
         seen.released = out;
         return seen;
     },
     0, true, true, true, true, true},
    {"MovedFromHolderTakesAnotherObject",
     [](HBRUSH a, HBRUSH b, long before) {
         ScopedBrush first(a);
         ScopedBrush second(std::move(first));
         // An emptied holder is still usable. With `a` in `second` and `b` in `first` the count is
         // 2, and both brushes go with their holders.
         first.reset(b);
         return Observe(a, b, before);
     },
     2, true, true, false, false, false},
};

class HolderOwnership : public ::testing::TestWithParam<OwnershipCase> {};

// Runs one row: makes two raw brushes, lets the case work on them, then compares what it saw
// inside its scope and what is left outside. The handles stay in `a` and `b` so that their
// existence can be asked after the holders have gone.
TEST_P(HolderOwnership, LiveCountAndObjectsFollowTheOwner) {
    const OwnershipCase& c = GetParam();
    HBRUSH a = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH b = CreateSolidBrush(RGB(4, 5, 6));
    ASSERT_TRUE(a && b);
    // Read after the brushes are made, so that only what the holders do shows in the difference.
    const long before = gdi_count::Live();
    const Inside seen = c.run(a, b, before);
    EXPECT_EQ(seen.live, c.live);
    EXPECT_EQ(seen.aExists, c.aExists);
    EXPECT_EQ(seen.bExists, c.bExists);
    EXPECT_EQ(seen.released, c.aHandedOut ? a : nullptr);
    // Every holder has gone: the count is back, and only what no holder
    // took, or what was handed out, is left.
    EXPECT_EQ(gdi_count::Live(), before);
    EXPECT_EQ(Exists(a), c.aExistsAfter);
    EXPECT_EQ(Exists(b), c.bExistsAfter);
    // Deletes just the survivors, such as an unheld `b` or a released `a`; the others were already
    // deleted by their holders.
    if (Exists(a)) DeleteObject(a);
    if (Exists(b)) DeleteObject(b);
}

INSTANTIATE_TEST_SUITE_P(Cases, HolderOwnership, ::testing::ValuesIn(kOwnershipCases),
                         [](const ::testing::TestParamInfo<OwnershipCase>& info) {
                             // Becomes the last part of the test's name, so each row needs a
                             // unique name of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(ScopedMemDC, MovesWithoutCountingTwiceAndDeletesOnce) {
    const long before = gdi_count::Live();
    // A bare copy of the handle that outlives both holders, so the system can be asked about the
    // DC after the scope.
    HDC dc = nullptr;
    {
        ScopedMemDC first(nullptr);
        dc = first.get();
        ASSERT_TRUE(dc);
        ScopedMemDC second(std::move(first));
        EXPECT_EQ(first.get(), nullptr);
        EXPECT_EQ(second.get(), dc);
        EXPECT_EQ(static_cast<DWORD>(GetObjectType(second)), static_cast<DWORD>(OBJ_MEMDC));
        // Two holders have existed but one DC is owned, so the move must leave the count at one
        // more than before.
        EXPECT_EQ(gdi_count::Live(), before + 1);
    }
    EXPECT_EQ(gdi_count::Live(), before);
    EXPECT_EQ(GetObjectType(dc), 0u);
}

// ---- factories ----------------------------------------------------------------

TEST(GdiFactories, MakeTheDescribedObjectsAndCountThem) {
    const long before = gdi_count::Live();
    // Raw copies taken inside the scope; they own nothing and serve only to check that the holders
    // deleted the objects.
    HGDIOBJ made[3] = {};
    {
        ScopedBrush brush = MakeSolidBrush(RGB(10, 20, 30));
        // Width 1 matters: GDI draws a pen of this kind dashed only at a width of one device unit
        // or less.
        ScopedPen pen = MakePen(PS_DASH, 1, RGB(40, 50, 60));
        LOGFONTW description{};
        // A negative height asks for the character height rather than the cell height.
        description.lfHeight = -17;
        description.lfWeight = FW_BOLD;
        lstrcpynW(description.lfFaceName, L"Arial", LF_FACESIZE);
        ScopedFont font = MakeFont(description);
        ASSERT_TRUE(brush && pen && font);
        EXPECT_EQ(gdi_count::Live(), before + 3);

        LOGBRUSH brushSeen{};
        // GetObjectW returns the number of bytes it stored, so a full structure confirms the kind
        // of object before its fields are read.
        ASSERT_EQ(GetObjectW(brush, sizeof brushSeen, &brushSeen),
                  static_cast<int>(sizeof brushSeen));
        EXPECT_EQ(brushSeen.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(brushSeen.lbColor, RGB(10, 20, 30));
        LOGPEN penSeen{};
        ASSERT_EQ(GetObjectW(pen, sizeof penSeen, &penSeen), static_cast<int>(sizeof penSeen));
        EXPECT_EQ(penSeen.lopnStyle, static_cast<UINT>(PS_DASH));
        EXPECT_EQ(penSeen.lopnColor, RGB(40, 50, 60));
        LOGFONTW fontSeen{};
        ASSERT_EQ(GetObjectW(font, sizeof fontSeen, &fontSeen), static_cast<int>(sizeof fontSeen));
        EXPECT_EQ(fontSeen.lfHeight, -17);
        EXPECT_EQ(fontSeen.lfWeight, FW_BOLD);
        EXPECT_STREQ(fontSeen.lfFaceName, L"Arial");
        made[0] = brush;
        made[1] = pen;
        made[2] = font;
    }
    EXPECT_EQ(gdi_count::Live(), before);
    for (HGDIOBJ object : made) EXPECT_FALSE(Exists(object));
}

// ---- text settings ------------------------------------------------------------

struct TextCase {
    const char* name;
    // Picks the constructor: with a paper colour, or without one.
    bool opaque;
    bool withFont;
};

class TextSettings : public ::testing::TestWithParam<TextCase> {};

// Gives the DC known settings, opens a scope that overrides them, checks them inside, then checks
// that the old ones are back. The two fonts differ in height and are separate objects, so their
// handles tell which one is selected.
TEST_P(TextSettings, AppliesForTheScopeAndPutsEverythingBack) {
    const TextCase& c = GetParam();
    ScopedMemDC dc(nullptr);
    ASSERT_TRUE(dc);
    LOGFONTW description{};
    description.lfHeight = -11;
    lstrcpynW(description.lfFaceName, L"Arial", LF_FACESIZE);
    ScopedFont before = MakeFont(description);
    description.lfHeight = -23;
    ScopedFont font = MakeFont(description);
    ASSERT_TRUE(before && font);
    // The DC's settings before the scope: each unlike what the holder sets.
    const COLORREF textBefore = RGB(1, 2, 3);
    const COLORREF backBefore = RGB(4, 5, 6);
    // The opposite of the mode the scope sets, so a holder that failed to set or restore it would
    // be noticed.
    const int modeBefore = c.opaque ? TRANSPARENT : OPAQUE;
    SetTextColor(dc, textBefore);
    SetBkColor(dc, backBefore);
    SetBkMode(dc, modeBefore);
    const HGDIOBJ original = SelectObject(dc, before);

    const COLORREF ink = RGB(200, 10, 20);
    const COLORREF paper = RGB(30, 220, 40);
    // Null stands for no font given; the scope must then leave `before` selected.
    const HFONT given = c.withFont ? font.get() : nullptr;
    {
        auto check = [&](const ScopedTextSettings&) {
            EXPECT_EQ(GetTextColor(dc), ink);
            EXPECT_EQ(GetBkMode(dc), c.opaque ? OPAQUE : TRANSPARENT);
            // The transparent form must not touch the background colour, so the earlier one still
            // shows.
            EXPECT_EQ(GetBkColor(dc), c.opaque ? paper : backBefore);
            EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), c.withFont ? font.get() : before.get());
        };
        if (c.opaque) {
            ScopedTextSettings settings(dc, ink, OpaqueTextBack{paper}, given);
            check(settings);
            // Changes the colour a second time within the scope. The end must still bring back
            // `textBefore`, not `ink`, the colour in force before this call.
            settings.SetColor(RGB(9, 9, 9));
            EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9));
        } else {
            ScopedTextSettings settings(dc, ink, given);
            check(settings);
            settings.SetColor(RGB(9, 9, 9));
            EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9));
        }
    }
    EXPECT_EQ(GetTextColor(dc), textBefore);
    EXPECT_EQ(GetBkColor(dc), backBefore);
    EXPECT_EQ(GetBkMode(dc), modeBefore);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before.get());
    // Takes `before` out of the DC ahead of its deletion: locals are destroyed in reverse order,
    // so both fonts go before the DC does.
    SelectObject(dc, original);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSettings,
                         ::testing::Values(TextCase{"Transparent", false, false},
                                           TextCase{"TransparentWithFont", false, true},
                                           TextCase{"Opaque", true, false},
                                           TextCase{"OpaqueWithFont", true, true}),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
