// The form that lays a table print (reports/U_EditionTableau.h) on the report-edition base: the base arranges
// its header frames, files the print under its function code and sends it by mail; its preview is modal. Used
// by the account-control print of the validation, the reconciliation prints of the year-end assistants and the
// review of the web work. Main thread.
#pragma once

#include <functional>
#include <memory>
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
// laid out when run, without message or preview; an edition without row has no page.
class TIQREditionTableau : public TIntegrationQR {
public:
  TIQREditionTableau(std::string Classe, std::function<TEditionTableau()> Edition);
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return FEdition.Paysage ? poLandscape : poPortrait; }
  std::string TitreEdition() const override { return FEdition.Titre; }
  std::string ClassName() const override { return FClasse; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  std::string FClasse;
  std::function<TEditionTableau()> FConstruire;
  TEditionTableau FEdition;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
