// The CVAE statement print (TFormCET_EditionCVAE, report QuickRepCET_CVAE): the value added and turnovers of the
// three exercises, the contribution of each tax year computed by the print's own rules (yearend/cet/EditionCVAE.h)
// and the provision of the current exercise over its two civil years; and TIQRCET_CVAE, which places it in the
// combined prints under its class name. Reads only; writes nothing. Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/cet/qt/F_CET_EditionLignes.h"
#include "yearend/cet/EditionCVAE.h"

namespace kel {

class TFormCET_EditionCVAE : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormCET_EditionCVAE(QWidget* Parent = nullptr);
  ~TFormCET_EditionCVAE() override;

  // True when CET_CVAE holds a row. Other than diNeant and diImprimante: an empty table gives "Il n'y a aucune
  // donnée à imprimer.", a table with data opens the preview.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return FRapport; }

  bool AffichageProratiserN_1 = true;

  // One printed row: its caption, its note and the three amounts under Y-2, Y-1, Y (or the provision's two
  // columns N-1, N), as printed; a title row is bold.
  struct TRangee {
    std::string Libelle, Note;
    std::array<std::string, 3> Valeurs;
    bool Titre = false;
    bool Provision = false;
  };
  const std::vector<TRangee>& Rangees() const { return FRangees; }

private:
  bool Charger();
  std::vector<TRangee> FRangees;
  int FRangee = -1;
  int FAnnee = 0;
  TQuickRep FRapport;
};

class TIQRCET_CVAE : public TIntegrationFicheEdition {
public:
  explicit TIQRCET_CVAE(std::string Lib = "", bool IntegrerListe = false);

private:
  TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) override;
};

// TIQRCET_CVAE, TIQRCETPlafonVA, TIQRCETDegrevAct, TIQRCETDegrevTemp, TIQRCETEtab and TIQRCETDetailEtab in the program's list of integrated prints.
void EnregistrerEditionsCET();

}  // namespace kel
