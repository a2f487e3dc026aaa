// The office interface on LibreOffice without window ("soffice --headless"), started with argument lists and
// a profile of its own in the user's temporary folder (which names the suite's version, so that no start
// runs the suite's first-start self-tests): documents converted to PDF (workbooks recalculated
// in full on loading), pictures of documents and worksheets from the first page of that PDF, the margins of a
// ".docx" read from the document itself. Conversions run one at a time (one profile).
#pragma once

#include <string>

#include "reports/qt/UtilsEditeurQt.h"

namespace kel {

class TBureautiqueLibreOffice : public IBureautique {
public:
  explicit TBureautiqueLibreOffice(std::string Programme = "soffice") : FProgramme(std::move(Programme)) {}
  std::array<double, 4> MargesPoints(const std::string& Fichier) override;
  QImage ImageDocument(const std::string& Fichier) override;
  QImage ImageFeuille(const std::string& Fichier, bool PlageUtilisee) override;
  bool ConvertirEnPdf(const std::string& Source, const std::string& Cible, bool Recalculer) override;
  bool ConvertirClasseur(const std::string& Source, const std::string& Cible) override;
  // Through a driver of the program's in a profile of its own ("libreoffice-pilote"): one start of the suite.
  bool TraiterClasseur(const std::string& Source, const std::vector<TAppelMacro>& Macros, bool Enregistrer,
                       const std::string& Cible) override;
  // In a window of the suite, on a profile of its own ("libreoffice-edition"), never the conversions'.
  bool EditerDocument(const std::string& Fichier, bool Attendre) override;
  // The suite's program on PATH or as given; empty when it is not installed.
  static std::string ProgrammeInstalle(const std::string& Programme = "soffice");

private:
  // Source converted by the suite's filter Filtre into a file of extension Extension, put in place as Cible.
  bool Convertir(const std::string& Source, const std::string& Cible, const std::string& Filtre, const std::string& Extension,
                 bool Recalculer);
  QImage PremierePage(const std::string& Fichier);
  std::string FProgramme;
};

// Installs the LibreOffice interface when the suite is installed; false (and the local interface, which
// refuses every call) otherwise.
bool InstallerBureautiqueLibreOffice();

}  // namespace kel
