// The form that lays a table print (reports/U_EditionTableau.h) on the report-edition base: the base arranges
// its header frames, files the print under its function code and sends it by mail; its preview is modal. Used
// by the account-control print of the validation, the reconciliation prints of the year-end assistants and the
// review of the web work. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFicheEditionTableau : public TFicheBDDEdition {
public:
  explicit TFicheEditionTableau(QWidget* Parent = nullptr);

  // Lays the edition on a new report of the form: the base arranges its header frames (the firm's name from
  // the settings, the dossier label kept as the edition gives it) and wires filing and mail to it.
  void Preparer(TEditionTableau Edition);
  const TEditionTableau& Edition() const { return FEdition; }

private:
  TEditionTableau FEdition;
  std::unique_ptr<TQuickRep> FRapport;
};

// A table print registered by class name for the batch and annual-file prints: the edition built when prepared,
// laid out when run, without message or preview; an edition without row has no page. A print made with its own
// title keeps that title and the portrait orientation whatever the edition says.
class TIQREditionTableau : public TIntegrationQR {
public:
  // What the laid-out report gets before its pages are recorded (a frame drawn over it).
  using TApres = void (*)(TQuickRep&, const TEditionTableau&);
  TIQREditionTableau(std::string Classe, std::function<TEditionTableau()> Edition);
  TIQREditionTableau(std::string Classe, std::string Lib, std::string Titre, std::function<TEditionTableau()> Edition,
                     TApres Apres = nullptr);
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override {
    return FTitre.has_value() || !FEdition.Paysage ? poPortrait : poLandscape;
  }
  std::string TitreEdition() const override { return FTitre.value_or(FEdition.Titre); }
  std::string ClassName() const override { return FClasse; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  std::string FClasse;
  std::optional<std::string> FTitre;
  std::function<TEditionTableau()> FConstruire;
  TApres FApres = nullptr;
  TEditionTableau FEdition;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
