#include <gtest/gtest.h>

#include "scripted/ScriptedEngine.h"
#include "web/Web.h"

TEST(Smoke, CreatesInterface) {
  web::WebInterface* web = nullptr;
  ASSERT_TRUE(CreateWebInterface(&web, WEB_SCRIPTED_ENGINE_DIR));
  ASSERT_TRUE(web->Startup(WEB_SCRIPTED_ENGINE_DIR));
  web->Shutdown();
  delete web;
}
