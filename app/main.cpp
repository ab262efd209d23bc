// besedka: the window program. No arguments, no settings; it talks from the
// "Base" folder of the current directory.
#include <QApplication>

#include "ui/form1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  besedka::ui::TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
