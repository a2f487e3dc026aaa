// "Edition du détail du résultat fiscal" of the fiscal-result screens 2151, 2139-B, 2036 and 2035: one page that
// lists, line by line, how the accounting result becomes the fiscal result, from the one-row table that the form
// fills (TMP_ED_2151 and the like); and the registered editions of 2151, 2139-B and 2036 that have the form loaded
// and the table filled before printing. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/IntegrationPages.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/corporatetax/results/ResultatFiscal.h"

namespace kel {

class TFormEditionDetailResultatFiscal : public TFicheBDDEdition {
  Q_OBJECT
public:
  TFormEditionDetailResultatFiscal(TFormeResultatFiscal Forme, QWidget* Parent = nullptr);
  ~TFormEditionDetailResultatFiscal() override;

  // True when the form's table has its row; diNeant shows nothing, another destination "Il n'y a aucune donnée
  // à imprimer pour cette sélection." without it, else the preview.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return QuickRepEditionDetail; }
  const std::vector<TLigneEditionResultat>& LignesEdition() const { return FLignes; }

private:
  void Construire();
  const TLigneEditionResultat* Courante() const;

  TFormeResultatFiscal FForme;
  TQuickRep QuickRepEditionDetail;
  std::vector<TLigneEditionResultat> FLignes;
  long FIndex = -1;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
};

// The form's print table filled through the wait window ("Patientez", "Traitement en cours..."), from position 0
// to the maximum of the form: 8 for 2151, 11 for 2139-B and 2035, 12 for 2036; one step a line.
void RemplirEditionResultatFiscalAttente(TResultatFiscal& Formulaire);

// The registered edition of one form (TIQRDetail2151, TIQRDetail2139B, TIQRDetail2036).
class TIQRDetailResultatFiscal : public TIntegrationPages {
public:
  explicit TIQRDetailResultatFiscal(TFormeResultatFiscal Forme, std::string Lib = "", bool IntegrerListe = false);
  ~TIQRDetailResultatFiscal() override;
  std::string ClassName() const override;
  // The form loaded without display (periods taken again), its print table filled, the print prepared.
  void Preparer() override;
  void Liberer() override;
  std::string TitreEdition() const override;
  TFormEditionDetailResultatFiscal* Fiche() const { return FFiche.get(); }

private:
  TFormeResultatFiscal FForme;
  std::unique_ptr<TResultatFiscal> FFormulaire;
  std::unique_ptr<TFormEditionDetailResultatFiscal> FFiche;

  TQuickRep* RapportPrepare() const override { return FFiche ? &FFiche->Rapport() : nullptr; }
};

// Registers TIQRDetail2151, TIQRDetail2139B and TIQRDetail2036 by their class names (program start-up).
void EnregistrerEditionsResultatFiscal();

}  // namespace kel
