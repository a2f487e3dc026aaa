// The spreadsheet application as its automation server shows it to the program: connection, caption,
// workbooks opened and closed, macros of its add-ins run with arguments. Linux has no such server, so no
// object of it exists and the features' own paths for a missing application apply (the spreadsheet link
// then does nothing); tests pass doubles that answer as the application would. Main thread only; the
// application itself runs as a separate process.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class IApplicationExcel {
public:
  virtual ~IApplicationExcel() = default;
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
  virtual void SetCaption(const std::string& Valeur) = 0;
  // Workbooks.Open.
  virtual void OuvrirClasseur(const std::string& Fichier) = 0;
  // Workbooks.Add: a new empty workbook.
  virtual void AjouterClasseur() {}
  // Visible := true: the application shown.
  virtual void Afficher() {}
  // RecentFiles: the names of items 1 to Count.
  virtual std::vector<std::string> ClasseursRecents() { return {}; }
  // Workbooks.Item(Index).Close, Index from 1.
  virtual void FermerClasseur(int Index, bool SaveChanges) = 0;
  // Run: the macro with its arguments, in order; its result.
  virtual Variant Run(const std::string& Macro, const std::vector<Variant>& Arguments) = 0;
  // Installs and activates the program's add-in FichierXLA with its companion automation server FichierEXE
  // (full paths) in the application, as KELExcel.ExcelActiverMacroCompl does there; true when the add-in was
  // not installed before. An installation failure is written into the error report, never raised.
  virtual bool ActiverMacroCompl(const std::string& FichierXLA, const std::string& FichierEXE) = 0;
};

}  // namespace kel
