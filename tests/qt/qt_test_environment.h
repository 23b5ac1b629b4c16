#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "fixture_form.h"
#include "platform/application.h"

// The one Qt backend of the test program, made on private config, cache and runtime directories.
TBackend& QtTestBackend();

// The fixture form on the Qt backend, shown and active, the focus where the application puts it when it starts.
class QtFormTest : public ::testing::Test {
 protected:
  QtFormTest();
  ~QtFormTest() override;

  QWidget* Window() const;
  template <typename Widget>
  Widget* Find(const char* name) const {
    auto* found = Window()->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  TApplication app_{QtTestBackend()};
  TFixtureForm* form_ = nullptr;
};
