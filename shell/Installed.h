#pragma once
// Installed<I>: where a folder finds the one implementation of an interface it calls (a small abstract
// class of its own, answered by another folder), as the game's assembly (app/GameAssembly) installed
// it. An Installed<I>::Scope puts its implementation in while it lives and takes it out when it goes
// (the one it covered comes back, whatever the order scopes end in), so whoever builds the assembly
// and throws it away leaves nothing installed. Get() is null while nothing is installed; each caller
// says what it does then.
// Threading: the game's thread only.
#include <cstddef>

namespace game {

/// How many implementations are installed now, over every interface (the tests check that none
/// outlives the test that installed it).
std::size_t InstalledCount();

namespace installed_detail {
void Count(int change);
}

template<class I> class Installed {
public:
    /// The installed implementation (the newest living scope's); null when none is.
    static I* Get() { return s_Top ? s_Top->m_Implementation : nullptr; }

    class Scope {
    public:
        explicit Scope(I& implementation) : m_Implementation(&implementation), m_Covered(s_Top)
        {
            s_Top = this;
            installed_detail::Count(+1);
        }
        ~Scope()
        {
            // Usually the newest scope ends first; one that ends while covered leaves the chain where
            // it stands, so the ones around it stay as they were.
            if (s_Top == this) {
                s_Top = m_Covered;
            } else {
                for (Scope* scope = s_Top; scope; scope = scope->m_Covered)
                    if (scope->m_Covered == this) {
                        scope->m_Covered = m_Covered;
                        break;
                    }
            }
            installed_detail::Count(-1);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class Installed;
        I* m_Implementation;
        Scope* m_Covered;
    };

private:
    static inline Scope* s_Top = nullptr;
};

}
