// What a program with windows installs for the report editions: the program's mail routine on the mail
// sender's channels (the previews' e-mail output; the batch program sends none), the plain-text edition
// previewed in the generic preview and printed on the program's printer, the error list's printing through
// it, and Qt's own French texts (TDataModuleRTF).
#pragma once

#include <memory>

class QTranslator;

namespace kel {

// The mail channels, the plain-text edition's preview and paper hooks, the text-list report on the edition
// form (reports/ui/U_FormQRTexteGestion.h), and the printing of the error lists that have no function code of
// their own (the others keep the text-list report, which carries the code for the rights).
void InstallerEditionsQuickRepUI();

// The one holder of Qt's French translation of its own texts (dialog buttons, file dialogs).
class TDataModuleRTF {
public:
  static TDataModuleRTF& ObtenirInstance();
  static void LibererInstance();
  // Installs the translation once; false when the translation file is not installed.
  bool Initialiser();
  bool Initialise() const { return FInstalle; }

private:
  TDataModuleRTF();
  ~TDataModuleRTF();
  friend struct std::default_delete<TDataModuleRTF>;
  std::unique_ptr<QTranslator> FTraducteur;
  bool FInstalle = false;
};

}  // namespace kel
