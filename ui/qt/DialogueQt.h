// The back-ends a program with windows registers: the message box's window (a QMessageBox with the French
// button texts, answering the program's modal results, mrYes 6 ...), the desktop opener of documents and the
// desktop clipboard.
#pragma once

#include <memory>

#include "foundation/KelMessageDlg.h"
#include "ui/KELShell.h"
#include "ui/PressePapier.h"

namespace kel {

class TDialogueStandardQt : public IDialogueStandard {
public:
  int Executer(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons, int helpCtx) override;
  int ExecuterAvecLegendes(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons, int helpCtx,
                           const std::vector<TLegendeBouton>& Legendes) override;
};

// Registers the Qt back-end; a program with windows calls it once its QApplication exists.
void InstallerDialogueQt();

// Opens with QDesktopServices: an http(s) address as such, anything else as a local file path. A document
// nothing opens is a report line and a warning to the operator (OuvrirFichier gives its answer instead).
class TShellQt : public IShell {
public:
  void Ouvrir(const std::string& Document) override;
  bool OuvrirFichier(const std::string& Fichier) override;
};

// Registers the desktop opener.
void InstallerShellQt();

// The desktop clipboard (QGuiApplication::clipboard): plain text, or an image under its MIME type (also as
// a picture when Qt can read it, for the programs that take only those).
class TPressePapierQt : public IPressePapier {
public:
  std::string Texte() const override;
  void DefinirTexte(const std::string& Texte) override;
  TImagePressePapier Image() const override;
  void DefinirImage(const TImagePressePapier& Image) override;
};

// Registers the desktop clipboard.
void InstallerPressePapierQt();

// Everything a program with windows registers once its QApplication exists: the message box window, the
// modal runner, the wait form, the progress windows, the connection-problem dialog, the desktop opener, the
// clipboard, the theme (style engine and system palette), the update runner's connected-users window, the
// active window noted in the commons' session row and the dossier password box.
void InstallerFenetresQt();

}  // namespace kel
