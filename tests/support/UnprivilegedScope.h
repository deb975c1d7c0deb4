#pragma once

#include <cstdlib>

#include <unistd.h>

// File permissions do not stop root. Under root, this acts as the user "nobody" for
// its lifetime, so that a read-only folder or an unreadable file behaves as it does for
// an ordinary user. Files made inside the scope belong to that user. The real user
// changes too, for access() asks about the real one; root stays the saved user, so that
// it can be taken back.
class UnprivilegedScope
{
public:
    UnprivilegedScope()
        : m_wasRoot(geteuid() == 0)
    {
        if (m_wasRoot && setresuid(NobodyId, NobodyId, 0) != 0)
            m_wasRoot = false;
    }

    ~UnprivilegedScope()
    {
        // Every later step, removing the test's folders too, needs root back.
        if (m_wasRoot && setresuid(0, 0, 0) != 0)
            std::abort();
    }

    UnprivilegedScope(const UnprivilegedScope &) = delete;
    UnprivilegedScope &operator=(const UnprivilegedScope &) = delete;

    // True when permissions now apply to this process.
    bool permissionsApply() const { return geteuid() != 0; }

private:
    static constexpr uid_t NobodyId = 65534;
    bool m_wasRoot;
};
