#pragma once
// Sets the listeners of a class-wide event aside while it lives, so a test that counts on an event
// nobody else listens to sees an empty one, and puts them back when it goes: listeners of objects
// that live for the whole run (the table holder's focus reload) survive the test.
#include "shell/ListenerList.h"

namespace testsupport {

template<class List> class ListenersSetAside {
public:
    explicit ListenersSetAside(List& list)
        : m_List(list)
        , m_Found(list)
    {
        m_List.Clear();
    }
    ~ListenersSetAside() { m_List = m_Found; }
    ListenersSetAside(const ListenersSetAside&) = delete;
    ListenersSetAside& operator=(const ListenersSetAside&) = delete;

private:
    List& m_List;
    List m_Found;
};

}
