#include "qt_test_environment.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "platform/qt/qt_backend.h"

namespace {

class TQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/runetab-qt-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      const std::filesystem::path dir = home_ / variable;
      std::filesystem::create_directory(dir);
      std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
      setenv(variable, dir.c_str(), 1);
    }
    backend_ = CreateQtBackend(argc_, argv_);
  }

  void TearDown() override {
    backend_.reset();
    std::filesystem::remove_all(home_);
  }

  TBackend& Backend() { return *backend_; }

 private:
  char name_[8] = "runetab";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::filesystem::path home_;
  std::unique_ptr<TBackend> backend_;
};

TQtEnvironment* const environment =
    static_cast<TQtEnvironment*>(::testing::AddGlobalTestEnvironment(new TQtEnvironment));

}  // namespace

TBackend& QtTestBackend() { return environment->Backend(); }

QtFormTest::QtFormTest() {
  app_.SetTitle("ASCII Runetab - 32 bit");
  app_.CreateForm(form_);
  form_->FocusFirst();
  Window()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
}

QtFormTest::~QtFormTest() = default;

QWidget* QtFormTest::Window() const {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("Fixture")) return widget;
  }
  return nullptr;
}
