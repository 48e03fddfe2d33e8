// The module's one window object. A run on the object's stack shares it for
// its time, so ending the object while a query pumps (the host's close comes
// through the pump) leaves it to the run, which returns before it goes.
#pragma once

#include <memory>

#include "dialog/fund_flow_dialog.h"

class DialogHolder {
public:
    FundFlowDialog* Get() const { return m_dialog.get(); }
    explicit operator bool() const { return m_dialog != nullptr; }
    FundFlowDialog* operator->() const { return m_dialog.get(); }

    // Takes `dialog` as the window object, ending the one held before.
    void Reset(std::shared_ptr<FundFlowDialog> dialog = nullptr) {
        std::shared_ptr<FundFlowDialog> ended = std::move(m_dialog);
        m_dialog = std::move(dialog);
        // Its window goes at once and its run stops; the object itself goes
        // here, or when the run on its stack has returned.
        if (ended) ended->Close();
    }

private:
    std::shared_ptr<FundFlowDialog> m_dialog;
};
