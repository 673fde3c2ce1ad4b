#pragma once
// The busy mouse pointer shown during long operations.

namespace varnex {

class IBusyPointer {
public:
    virtual ~IBusyPointer() = default;
    virtual void SetBusy(bool bBusy) = 0;
};

// Shows the busy pointer for the lifetime of the guard, so every way out of
// an operation (including an exception) restores the normal one.
class BusyGuard {
public:
    explicit BusyGuard(IBusyPointer* pointer) : m_pointer(pointer) {
        if (m_pointer) m_pointer->SetBusy(true);
    }
    ~BusyGuard() {
        if (m_pointer) m_pointer->SetBusy(false);
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    IBusyPointer* m_pointer;
};

} // namespace varnex
