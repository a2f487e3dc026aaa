// The worksheet of the prepaid and accrued assistants (see F_EditionAsChargeConstateAvance.h).
#include "yearend/prepaid/qt/F_EditionAsChargeConstateAvance.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "yearend/framework/PiedGroupeEdition.h"
#include "yearend/periodic/EditionChargePeriodique.h"

namespace kel {

namespace {

// Prints the worksheet of one mode's items, grouped by regularisation account, and offers it under
// four registered edition names. The form's constructor only lays out bands whose closures read
// the cursor and the mode at print time, so no figure is read until OuvrirImpression loads the
// groups and indexes the cursor over them. While printing, headers and details follow the current
// row, whereas footers and notes follow a separate footer group that must be advanced by hand. An
// edition's Preparer builds the form and loads it in one step. Left positions and widths fit a
// sheet 190 wide.
constexpr double LargeurFeuille = 190;

// Percentages go through this format too, so they print with two decimals like the amounts.
std::string MontantFeuille(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// The default branch gives the prepaid charges' title to any value without a case of its own.
const char* TitreMode(TTypeConstateAvance M) {
  switch (M) {
    case tcaProduitConstateAvance: return "Produits constatés d'avance";
    case tcaChargeAPayer: return "Charges à payer";
    case tcaProduitRecevoir: return "Produits à recevoir";
    default: return "Charges constatées d'avance";
  }
}
// Both prepaid modes share "Const. avance"; only the two accrued modes have their own heading.
const char* ColonneCalculee(TTypeConstateAvance M) {
  return M == tcaChargeAPayer ? "A payer" : M == tcaProduitRecevoir ? "A recevoir" : "Const. avance";
}

// The end of the previous exercise, or the exercise's end a year earlier when it is not set.
TDateTime FinPrecedente() {
  // A date of 1 or less counts as not set.
  const TDateTime d = FinExerciceNMoins(1);
  if (d > 1) return d;
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  // The day is capped to the length of that month a year earlier: an exercise ending 29/02/2024
  // gives 28/02/2023, while 31/12/2024 simply gives 31/12/2023.
  return EncodeDate(a - 1, m, std::min(j, DaysInAMonth(a - 1, m)));
}

}  // namespace

TFormEditionAsChargeConstateAvance::TFormEditionAsChargeConstateAvance(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsChargeConstateAvance");
  EnteteAuto = false;
  FRapport.Name = "QuickRepAsChargeConstateAvance";
  FCurseur.Brancher(FRapport);
  // These closures keep only the form's pointer and ask the cursor again at each call, which is
  // why they can be made before any group is loaded.
  const auto valide = [this] { return FCurseur.Valide(); };
  const auto groupe = [this]() -> const TGroupeEditionConstateAvance& { return FCurseur.Groupe(); };
  const auto ligne = [this]() -> const TLigneEditionConstateAvance& { return FCurseur.Ligne(); };
  // The footer comes once the next group's first row is read: it counts the groups itself.
  const auto groupePied = [this]() -> const TGroupeEditionConstateAvance& { return FCurseur.GroupePied(); };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  qr::Expression(entete, "QRLabelDossier", [] { return NomDossier(); }, 0, 0, 120);
  qr::Expression(entete, "QRLabelTitre", [this] { return std::string(TitreMode(FMode)); }, 0, 5, LargeurFeuille, taCentre, fsGras);
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 11, LargeurFeuille, taCentre);
  qr::Expression(entete, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 16,
                 LargeurFeuille, taCentre);
  qr::Libelle(entete, "QRLabelCycle", "Cycle", 0, 24, 7, taGauche, 7, fsGras);
  qr::Libelle(entete, "QRLabelCompte", "Compte", 8, 24, 20, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelLibelle", "Libellé", 29, 24, 46, taGauche, 8, fsGras);
  // One title covers two detail columns: the exercise's mark at 76 and the previous exercise's at
  // 80.
  qr::Libelle(entete, "QRLabelGED", "G. G-1", 76, 24, 10, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelMontant", "Montant", 86, 24, 20, taDroite, 8, fsGras);
  qr::Libelle(entete, "QRLabelPourc", "%", 107, 24, 11, taDroite, 8, fsGras);
  qr::Libelle(entete, "QRLabelProrata", "Prorata", 119, 24, 20, taCentre, 8, fsGras);
  qr::Expression(entete, "QRLabelCalcule", [this] { return std::string(ColonneCalculee(FMode)); }, 140, 24, 24, taDroite, fsGras);
  // The heading goes blank under the same condition as the column's details and totals; the three
  // tests must stay alike, or amounts would stand without a title.
  qr::Expression(entete, "QRLabelNM1",
                 [] { return RevisionApresFinExercice() ? std::string() : "Montant " + DateToStr(FinPrecedente()); }, 165, 24, 25,
                 taDroite, fsGras);

  auto& tete = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupRegul");
  tete.Height = 6;
  // A change of this value starts a new group. The cursor is tested first, so the group is not
  // read when there is no current row.
  tete.Expression = [groupe, valide] { return valide() ? groupe().CompteRegul : std::string(); };
  qr::Expression(tete, "QRExprRegul", [groupe] { return groupe().CompteRegul; }, 0, 0.5, 30, taGauche, fsGras);
  qr::Expression(tete, "QRExprLibRegul", [groupe] { return LibelleCompte(groupe().CompteRegul); }, 32, 0.5, 100, taGauche, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRExprCycle", [ligne] { return ligne().Cycle; }, 0, 0.5, 8);
  qr::Expression(detail, "QRExprCompte", [ligne] { return ligne().Compte; }, 8, 0.5, 20);
  // The asterisk marks a selected item.
  qr::Expression(detail, "QRExprLibelle", [ligne] { return ligne().Libelle + (ligne().Coche ? " *" : ""); }, 29, 0.5, 46);
  qr::Expression(detail, "QRExprGED", [ligne] { return std::string(ligne().Document ? "G" : ""); }, 76, 0.5, 4, taCentre);
  qr::Expression(detail, "QRExprGEDNM1", [ligne] { return std::string(ligne().DocumentNM1 ? "G" : ""); }, 80, 0.5, 5, taCentre);
  qr::Expression(detail, "QRExprMontant", [ligne] { return MontantFeuille(ligne().Montant); }, 86, 0.5, 20, taDroite);
  // A zero percentage prints as blank, as for an item computed by prorata: 365,00 at 30/365 shows
  // only the prorata and 30,00.
  qr::Expression(detail, "QRExprPourc",
                 [ligne] { return ligne().Pourcentage == Currency() ? std::string() : MontantFeuille(ligne().Pourcentage); }, 107, 0.5, 11,
                 taDroite);
  TQRExpr& prorata = qr::Expression(detail, "QRExprProrata", [ligne] { return ligne().Prorata; }, 119, 0.5, 20, taCentre);
  qr::Expression(detail, "QRExprCalcule", [ligne] { return MontantFeuille(ligne().Calcule); }, 140, 0.5, 24, taDroite);
  qr::Expression(detail, "QRExprNM1", [ligne] { return RevisionApresFinExercice() ? std::string() : MontantFeuille(ligne().NM1); }, 165,
                 0.5, 25, taDroite);
  // The font size is set again for every row, since one expression object serves them all. It is
  // captured by reference and so must live as long as the band.
  detail.BeforePrint = [ligne, &prorata](TQRCustomBand&, bool&) { prorata.Font.Taille = ligne().TaillePolice; };

  // Columns repeat the details' left positions and widths to stay aligned. The percentage here is
  // that of the totals: items of 1 000 giving 500 and 365 giving 30 print 1 365,00, 38,83 and
  // 530,00.
  auto& pied = AjouterPiedGroupeEdition<TGroupeEditionConstateAvance, TTotalConstateAvance>(
      FRapport, tete, groupePied, 29, 56,
      {{"QRExprMontant", 86, 20, [](const TTotalConstateAvance& T) { return MontantFeuille(T.Montant); }},
       {"QRExprPourc", 107, 11, [](const TTotalConstateAvance& T) { return MontantFeuille(T.Pourcentage()); }},
       {"QRExprCalcule", 140, 24, [](const TTotalConstateAvance& T) { return MontantFeuille(T.Calcule); }},
       {"QRExprNM1", 165, 25,
        [](const TTotalConstateAvance& T) { return RevisionApresFinExercice() ? std::string() : MontantFeuille(T.NM1); }}});
  // The regularisation account's notes under its footer; the group is left once they passed.
  auto& notes = FRapport.AjouterEnfant(pied, "QRChildNotes");
  notes.Height = 5;
  TQRExpr& texteNotes = qr::Expression(notes, "QRExprNotes", [groupePied] { return groupePied().Notes; }, 8, 0.5, 182);
  // Long notes wrap within the width and stretch the band beyond its height of 5.
  texteNotes.WordWrap = true;
  texteNotes.AutoStretch = true;
  // An account without notes to print drops the band instead of leaving an empty strip.
  notes.BeforePrint = [groupePied](TQRCustomBand&, bool& Imprimer) { Imprimer = NotesEditionAImprimer(groupePied().Notes); };
  // The flag received is ignored: the footer group must advance even when the notes were not
  // printed, otherwise the next footer would show this account's totals again.
  notes.AfterPrint = [this](TQRCustomBand&, bool) { FCurseur.GroupePiedSuivant(); };

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  qr::DonneeSysteme(basPage, "QRSysDataDate", TQRSysDataType::qrsDate, LargeurFeuille / 2 - 25, 2, 22);
  // The date ends at 92, where the time begins, so the "- " prefix separates them.
  qr::DonneeSysteme(basPage, "QRSysDataHeure", TQRSysDataType::qrsTime, LargeurFeuille / 2 - 3, 2, 22).Text = "- ";
  AjouterNumeroPage(basPage, LargeurFeuille).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionAsChargeConstateAvance::~TFormEditionAsChargeConstateAvance() = default;

// The mode is kept because the title and the computed column's heading read it at print time. The
// cursor is indexed over FGroupes itself, so replacing the groups calls for indexing again, as
// done here.
bool TFormEditionAsChargeConstateAvance::OuvrirImpression(TTypeConstateAvance Mode) {
  FMode = Mode;
  FGroupes = LireEditionConstateAvance(Mode);
  return FCurseur.Indexer(FGroupes);
}

// ---- Registered editions ----------------------------------------------------------------------------------------

TIQRAsCharge::TIQRAsCharge(TTypeConstateAvance Mode, std::string Lib, bool IntegrerListe)
    : TIQRFeuilleAssistant(std::move(Lib), IntegrerListe), FMode(Mode) {}
TIQRAsCharge::~TIQRAsCharge() = default;

// The name comes from the mode's record, the same one used for registration; the general name
// serves only a mode without a record.
std::string TIQRAsCharge::ClassName() const {
  const TModeConstateAvance* m = ModeConstateAvance(FMode);
  return m ? m->ClasseEdition : "TIQRAsCharge";
}

// A fresh form is made at each call. FLignes keeps whether there were items; a mode without any
// ends with zero pages.
void TIQRAsCharge::Preparer() {
  FEdition = std::make_unique<TFormEditionAsChargeConstateAvance>();
  FLignes = FEdition->OuvrirImpression(FMode);
}

std::string TIQRAsCharge::TitreEdition() const { return TitreMode(FMode); }

// Must run before an edition is created by name. Each factory copies its mode, as it is called
// after the loop has ended. The record is dereferenced directly, so all four modes need one.
void EnregistrerEditionsConstateAvance() {
  for (TTypeConstateAvance m : {tcaChargeConstateAvance, tcaProduitConstateAvance, tcaChargeAPayer, tcaProduitRecevoir})
    EnregistrerClasseIntegrationQR(ModeConstateAvance(m)->ClasseEdition, [m] { return std::make_unique<TIQRAsCharge>(m); });
}

}  // namespace kel
