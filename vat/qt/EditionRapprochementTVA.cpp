// What the two reconciliation prints share (see EditionRapprochementTVA.h).
#include "vat/qt/EditionRapprochementTVA.h"

#include <algorithm>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/ApercuEdition.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

// Builds the bands common to the two reconciliation prints and feeds them from FLignes.
// ParcourirLignes ties the report's data requests to FIndex, and the expressions placed here look
// up the row through Courante() when they are evaluated, so they hold no row pointer.
// AjouterEntetePied has to run before DebuterRapport, which writes into the labels it created.
// Amounts and headings are indexed from 1, and FColonnes decides which amount lands in which print
// column.
const TFicheEditionRapprochementTVA::TLigne* TFicheEditionRapprochementTVA::Courante() const {
  if (FLignes.empty()) return nullptr;
  if (FIndex < 0) return &FLignes.front();
  // Clamped because the last data request leaves FIndex equal to the row count: with 5 rows, 5 is
  // brought back to 4, so a band evaluated after the last detail still reads the last row.
  return &FLignes[std::min(static_cast<size_t>(FIndex), FLignes.size() - 1)];
}

bool TFicheEditionRapprochementTVA::Montrer(TDestinationImpression TypeLancement) {
  return ApercuEdition(*this, !FLignes.empty(), TypeLancement != diNeant);
}

void TFicheEditionRapprochementTVA::ParcourirLignes(TQuickRep& Rapport) {
  LignesSuivantesEditionTVA(Rapport, FIndex, [this] { return FLignes.size(); });
}

TQRCustomBand& TFicheEditionRapprochementTVA::AjouterEntetePied(TQuickRep& Rapport, const std::string& NomEntete, const std::string& NomPied) {
  auto& entete = Rapport.AjouterBande(TQRBandType::rbPageHeader, NomEntete);
  entete.Height = 34;
  FDossier = &LibelleEditionTVA(entete, "QRLabelNomDossier", 0, 2, 140, taGauche, false);
  FPeriode = &LibelleEditionTVA(entete, "QRLabelDateDos", 140, 2, 137, taDroite, false);
  FTitre = &LibelleEditionTVA(entete, "QRLabelTitre", 0, 10, 277, taCentre, true);
  PiedEditionTVA(Rapport.AjouterBande(TQRBandType::rbPageFooter, NomPied), FCabinet);
  return entete;
}

void TFicheEditionRapprochementTVA::DebuterRapport(TQuickRep& Rapport, const std::string& Titre) {
  // The data request increments before it tests, so -1 makes row 0 the first one printed, on a
  // second run as well.
  FIndex = -1;
  Rapport.ReportTitle = Titre;
  FTitre->Caption = Titre;
  FCabinet->Caption = RaisonSocialeCabinet();
  FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  FPeriode->Caption = LibellePeriodeTraitement();
}

TQRGroup& TFicheEditionRapprochementTVA::AjouterGroupeType(TQuickRep& Rapport, std::function<std::string(const TLigne&)> Libelle) {
  auto& groupe = Rapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupType");
  groupe.Height = 7;
  groupe.Expression = [this] { return Courante() == nullptr ? std::string() : Courante()->Type; };
  // Libelle is captured by copy, since the expression is evaluated long after this call has
  // returned.
  ExpressionEditionTVA(groupe, "QRLabelType", 0, 1, 120, taGauche, true).Expression = [this, Libelle] {
    return Courante() == nullptr ? std::string() : Libelle(*Courante());
  };
  return groupe;
}

void TFicheEditionRapprochementTVA::EntetesColonnes(TQRCustomBand& Entete, const std::string& NomCode, const std::string& NomTaux) {
  for (int p = 1; p <= NbColonnesImprTVA; ++p) {
    const size_t k = static_cast<size_t>(p);
    ExpressionEditionTVA(Entete, NomCode + std::to_string(p), GaucheColonneImprTVA(p), 22, LargeurColonneImprTVA, taDroite, true)
        .Expression = [this, k] { return FColonnes.Entetes[k].Code; };
    ExpressionEditionTVA(Entete, NomTaux + std::to_string(p), GaucheColonneImprTVA(p), 27, LargeurColonneImprTVA, taDroite, false)
        .Expression = [this, k] { return FColonnes.TitresTaux[k]; };
  }
}

void TFicheEditionRapprochementTVA::MontantsLigne(TQRCustomBand& Detail, bool ZeroVide) {
  // Adds up amounts 1 to 20, including those that have no print column, so the total can differ
  // from the sum of the amounts visible on the row.
  ExpressionEditionTVA(Detail, "QRExprSommeN", 70, 0, 20, taDroite, false).Expression = [this] {
    const TLigne* l = Courante();
    Currency t;
    if (l != nullptr)
      for (int i = 1; i <= NbColonnesRapprochementTVA; ++i) t += l->Montants[i];
    return KELFormater::Nombre(t, ktcMonnetaire);
  };
  for (int p = 1; p <= NbColonnesImprTVA; ++p)
    ExpressionEditionTVA(Detail, "QRLabelMonMt" + std::to_string(p), GaucheColonneImprTVA(p), 0, LargeurColonneImprTVA, taDroite, false)
        .Expression = [this, p, ZeroVide] {
      const TLigne* l = Courante();
      if (l == nullptr) return std::string();
      // Place gives the print column of an amount, so the search runs backwards: if Place[7] is 3,
      // print column 3 shows Montants[7]. The first match wins, and a print column without a match
      // stays blank.
      for (int j = 1; j <= NbColonnesRapprochementTVA; ++j)
        if (FColonnes.Place[static_cast<size_t>(j)] == p)
          return ZeroVide && l->Montants[j] == Currency() ? std::string() : KELFormater::Nombre(l->Montants[j], ktcMonnetaire);
      return std::string();
    };
}

}  // namespace kel
