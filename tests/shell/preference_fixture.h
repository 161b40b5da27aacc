/*
 * Provides nested sample records and a fixture that opens a store and lends it to the shared
 * PreferenceManager. SetUp prepares the folder before opening the file in it, and TearDown undoes
 * the steps in reverse.
 */
#pragma once
// A fixture with a real preference store in a folder of its own, handed to PreferenceManager for the
// test's length.
#include "engine/core/Record.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoreFolder.h"
#include "shell/PreferenceManager.h"

namespace preference_test {

struct SampleItemData {
    int32_t ITEM_CODE { 0 };
    int32_t QTY { 0 };
    QUILL_RECORD(SampleItemData, ITEM_CODE, QTY)
};

struct SampleSettingData {
    int32_t LOGIN_TYPE { 0 };
    bool IS_VIBRATION { true };
    float BGM_VOLUMN { 0.7f };
    float SFX_VOLUMN { 1.0f };
    QUILL_RECORD(SampleSettingData, LOGIN_TYPE, IS_VIBRATION, BGM_VOLUMN, SFX_VOLUMN)
};

struct SampleUserData {
    std::string NICKNAME;
    // A default other than zero lets a test tell a defaulted record from a zeroed one.
    int32_t GEM { 10 };
    std::vector<SampleItemData> ITEMS;
    SampleSettingData SETTING;
    QUILL_RECORD(SampleUserData, NICKNAME, GEM, ITEMS, SETTING)
};

class PreferenceFixture : public StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        std::string error;
        m_Store = engine::PreferenceStore::Open(File(), &error);
        ASSERT_TRUE(m_Store) << error;
        game::PreferenceManager::Instance()->SetStore(m_Store.get());
    }
    void TearDown() override
    {
        // The manager holds a plain pointer, so it is withdrawn before the store is destroyed;
        // otherwise the shared instance would keep a dangling one.
        game::PreferenceManager::Instance()->SetStore(nullptr);
        m_Store.reset();
        StoreFolder::TearDown();
    }

    game::PreferenceManager& Prefs() { return *game::PreferenceManager::Instance(); }

    std::unique_ptr<engine::PreferenceStore> m_Store;
};

}
