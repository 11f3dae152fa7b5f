#pragma once
// Loads the reference tables from the text resources "refdata/<table>" into the row classes'
// cacheMaps. The game loads them all at start-up with InitBasic, before any manager reads them.
#include <string_view>

#include "core/local_asset_mgr.h"
#include "core/singleton.h"
#include "platform/log/log.h"
#include "platform/routines/routine.h"
#include "tables/d2_table_convert.h"

template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Table loads started and not yet finished.
  static inline int pendings = 0;

  template <class TKey, class TValue>
  static void LoadGeneric(RefTable<TKey, TValue>& _table) {
    engine::Log::Info("LoadTable:<" + TableNameOf<TValue>() + "> start ...");
    StartLoad(_table);
  }

  // The same load as a waiting routine that ends once no load is pending.
  template <class TKey, class TValue>
  static engine::Routine Co_LoadGeneric(RefTable<TKey, TValue>& _table) {
    StartLoad(_table);
    while (pendings > 0) co_await engine::WaitFrame{};
  }

  template <class V>
  static std::optional<V> ParseValue(std::string_view _value) {
    return RefBase::ParseValue<V>(_value);
  }

 private:
  template <class TKey, class TValue>
  static void StartLoad(RefTable<TKey, TValue>& _table) {
    ++pendings;
    LocalAssetMgr::Instance().Load_RefData(TableNameOf<TValue>(), [&_table](const TextAsset* text) {
      ParsedTable parsed = D2TableMgr::LoadTable(text, 2, 3);
      if (D2TableMgr::LoadByTable(_table, parsed)) --pendings;
    });
  }
};

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  // Loads the eight tables one after another; each is complete when its call returns.
  void InitBasic();
  // The same work as a waiting routine, one table at a time.
  engine::Routine Init();
  // Forgets every loaded row, for tests that load tables of their own.
  static void ClearAll();
};
