#pragma once
// The framework's score, shop, task and sign-in services. This game gives them no content;
// they are started in their place in the start-up order and do nothing.
#include "core/singleton.h"

class ScoreMgr : public Singleton<ScoreMgr> {
 public:
  void Init() {}
};
class ShopMgr : public Singleton<ShopMgr> {
 public:
  void Init() {}
};
class TaskMgr : public Singleton<TaskMgr> {
 public:
  void Init() {}
};
class SignMgr : public Singleton<SignMgr> {
 public:
  void Init() {}
};
