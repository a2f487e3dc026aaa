/*
 * Prints the CVAE statement from a list of rows already turned into text. Charger reads the
 * figures, has the contribution and the provision computed, and fills FRangees; the report then
 * walks that list with the cursor FRangee, and the band expressions look up the row under the
 * cursor. Charger must therefore run before the report is printed, which LancerEdition sees to.
 * The integration class goes through the same LancerEdition to lend the report to the combined
 * prints, and the last function registers it with the other CET prints.
 */
#include "yearend/cet/qt/F_CET_EditionCVAE.h"

#include "foundation/KELDateHeure.h"
#include "yearend/cet/qt/F_CET_EditionDegrevAct.h"
#include "yearend/cet/qt/F_CET_EditionDegrevTemp.h"
#include "yearend/cet/qt/F_CET_EditionEtab.h"
#include "yearend/cet/qt/F_CET_EditionPlafonVA.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/DateHeureEdition.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "yearend/cet/CalculCVAE.h"

namespace kel {

namespace {

// The three amount columns end exactly on this width: the last one starts at 90 + 34 * 2 = 158 and
// is 32 wide, hence 190.
constexpr double LargeurCVAE = 190;
std::string SansCentimes(Currency C) { return KELFormater::Nombre(C, ktcMonnetaireSansCts); }

}  // namespace

TFormCET_EditionCVAE::TFormCET_EditionCVAE(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormCET_EditionCVAE");
  EnteteAuto = false;
  FRapport.Name = "QuickRepCET_CVAE";
  FRapport.PrintIfEmpty = true;
  // The cursor advances before the answer is given, so it has to start at -1. With three rows the
  // calls move it to 0, 1 and 2 and return true, then to 3 and end the report.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRangee;
    Encore = FRangee < static_cast<int>(FRangees.size());
  };
  // Rewinding here lets the same loaded rows be printed again, since a finished run leaves the
  // cursor past the last row.
  FRapport.BeforePrint = [this](TQuickRep& R) {
    FRangee = -1;
    R.ReportTitle = "Edition de la Cotisation sur la Valeur Ajoutée des Entreprises (CVAE)";
  };
  // Builds the text getter of one detail cell. Column -1 is the caption, 3 the note, and 0 to 2
  // index the amounts. Captions are served by two expressions laid over each other, one plain and
  // one bold: each gives an empty text for the rows of the other kind, so only one shows. The
  // cursor is tested first because it is outside the list before the first row and after the last.
  const auto cellule = [this](int Colonne, bool Titre) {
    return [this, Colonne, Titre]() -> std::string {
      if (FRangee < 0 || FRangee >= static_cast<int>(FRangees.size())) return std::string();
      const TRangee& r = FRangees[static_cast<size_t>(FRangee)];
      if (Colonne < 0) return r.Titre == Titre ? r.Libelle : std::string();
      if (Colonne == 3) return r.Note;
      return r.Valeurs[static_cast<size_t>(Colonne)];
    };
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  qr::Expression(entete, "QRLabelNomDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRExpr& titre = qr::Expression(entete, "QRLabelTitre",
                                  [] { return std::string("Edition de la Cotisation sur la Valeur Ajoutée des Entreprises (CVAE)"); },
                                  0, 6, LargeurCVAE, taCentre, fsGras);
  titre.Font.Taille = 12;
  titre.Height = 6;
  qr::Expression(entete, "QRLabelDateDos", [] { return LibellePeriodeTraitement(); }, 0, 13, LargeurCVAE, taCentre);
  qr::Libelle(entete, "QRLabelAnneeImposition", "Année d'imposition ", 0, 24, 80, taGauche, 8, fsGras);
  // The years are worked out when the header prints, as FAnnee is still 0 while the form is being
  // built. With FAnnee at 2023 the columns read 2021, 2022 and 2023.
  for (int k = 0; k < 3; ++k)
    qr::Expression(entete, ("QRLabelAnnee" + std::to_string(k)).c_str(), [this, k] { return std::to_string(FAnnee - 2 + k); },
                   90 + 34 * k, 24, 32, taDroite, fsGras);
  auto& bande = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  bande.Height = 5;
  qr::Expression(bande, "QRLabelLibelle", cellule(-1, false), 0, 0.5, 60);
  qr::Expression(bande, "QRLabelTitreBloc", cellule(-1, true), 0, 0.5, 120, taGauche, fsGras);
  qr::Expression(bande, "QRLabelNote", cellule(3, false), 60, 0.5, 30);
  for (int k = 0; k < 3; ++k)
    qr::Expression(bande, ("QRLabelValeur" + std::to_string(k)).c_str(), cellule(k, false), 90 + 34 * k, 0.5, 32, taDroite);
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  qr::Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 90);
  qr::Expression(pied, "QRLabelDateImpression", [] { return DateHeureEdition("dd/mm/yyyy \"- \"hh:nn"); }, 90, 2, 50);
  AjouterNumeroPage(pied, LargeurCVAE).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormCET_EditionCVAE::~TFormCET_EditionCVAE() = default;

// Rebuilds the rows from scratch and returns false, with the list left empty, when there is
// nothing to read. The rows hold finished strings, so the detail band needs neither the data nor
// the results once this method returns. The rows print in the order in which they are added here.
bool TFormCET_EditionCVAE::Charger() {
  FRangees.clear();
  const std::optional<TDonneesEditionCVAE> d = LireDonneesEditionCVAE();
  if (!d) return false;
  FAnnee = KELDateHeure::Annee(FinExercice());
  const TLibellesEditionCVAE lib = LibellesEditionCVAE(CalendrierDossierCVAE());
  AffichageProratiserN_1 = lib.AffichageProratiserN_1;
  const std::array<TResultatEditionCVAE, 3> r = CalculerEditionCVAE(*d);
  // Columns Y-2, Y-1, Y: index 2, 1, 0 of the computation.
  const auto rangee = [&](const char* Libelle, auto Valeur, const char* Note = "") {
    TRangee x;
    x.Libelle = Libelle;
    x.Note = Note;
    for (int k = 0; k < 3; ++k) x.Valeurs[static_cast<size_t>(k)] = Valeur(2 - k);
    FRangees.push_back(x);
  };
  const auto titre = [&](const char* Texte) {
    TRangee x;
    x.Libelle = Texte;
    x.Titre = true;
    FRangees.push_back(x);
  };
  const auto periodes = [&] {
    rangee("Exercice de référence ", [&](int k) { return lib.Colonnes[static_cast<size_t>(k)]; });
    // A second line of periods, without caption, is added only when the current exercise has a
    // second text; it fills the last column alone.
    if (!lib.SecondN.empty()) {
      TRangee x;
      x.Valeurs[2] = lib.SecondN;
      FRangees.push_back(x);
    }
  };
  // Makes the getter for one field of the stored columns. The field pointer and the flag are
  // captured by copy because they are parameters that end with this call, whereas the data
  // outlives the getter and is taken by reference. The flag chooses between MontantEditionCET and
  // the format without cents.
  const auto montant = [&](Currency TColonneEditionCVAE::*Champ, bool Cts) {
    return [&, Champ, Cts](int k) {
      const Currency v = d->Colonnes[static_cast<size_t>(k)].*Champ;
      return Cts ? MontantEditionCET(v) : SansCentimes(v);
    };
  };
  // Same scheme as the getter above, but on the computed results; both take the computation's
  // index, 0 being the latest year.
  const auto resultat = [&](Currency TResultatEditionCVAE::*Champ, bool Cts) {
    return [&, Champ, Cts](int k) {
      const Currency v = r[static_cast<size_t>(k)].*Champ;
      return Cts ? MontantEditionCET(v) : SansCentimes(v);
    };
  };
  titre("Valeur Ajoutée et Chiffre d'Affaires");
  periodes();
  rangee("Valeur ajoutée produite ", montant(&TColonneEditionCVAE::VA, true));
  rangee("Chiffre d'affaires ", montant(&TColonneEditionCVAE::CA, true));
  rangee("Chiffre d'affaires de référence ", resultat(&TResultatEditionCVAE::CAref, true), "ramené à 12 mois le cas échéant");
  // The group turnover takes a row only when the data are marked as a group's.
  if (d->Groupe)
    rangee("Chiffre d'affaires de référence du groupe ", montant(&TColonneEditionCVAE::CAGR, true),
           "ramené à 12 mois le cas échéant");
  titre("Calcul de la cotisation");
  periodes();
  rangee("Valeur ajoutée retenue ", resultat(&TResultatEditionCVAE::VAret, false));
  rangee("Taux d'imposition ", [&](int k) { return TexteTauxImpositionCVAE(r[static_cast<size_t>(k)].Taux); });
  rangee("Cotisation ", resultat(&TResultatEditionCVAE::Cotis, false));
  rangee("Abattement ", resultat(&TResultatEditionCVAE::Abatt, false));
  rangee("Cotisation après abattement ", resultat(&TResultatEditionCVAE::ApAbatt, false));
  rangee("Exonération CFE/CVAE ", montant(&TColonneEditionCVAE::CFE, false));
  rangee("Autres éxonérations ", montant(&TColonneEditionCVAE::EXO, false));
  rangee("Réductions supplémentaires ", montant(&TColonneEditionCVAE::REDUC, false));
  rangee("Cotisation après Exo et Réduc ", resultat(&TResultatEditionCVAE::ExoRed, false));
  rangee("Cotisation minimum ", resultat(&TResultatEditionCVAE::Mini, false));
  rangee("Taxe additionnelle ", resultat(&TResultatEditionCVAE::TA, false));
  if (d->AfficherFraisGestion) rangee("Frais de gestion ", resultat(&TResultatEditionCVAE::Frais, false));
  rangee("Contribution complémentaire", resultat(&TResultatEditionCVAE::CC, false));
  rangee("Cotisation totale ", resultat(&TResultatEditionCVAE::Total, false));

  // The provision: N-1 under the middle column, N under the last.
  titre("Provision de la cotisation sur l'exercice en cours");
  // Takes the two texts directly instead of a getter, and leaves the first amount empty so that
  // N-1 and N fall under the second and third columns. The calls that follow therefore pair index
  // 1 with N-1 and index 0 with N.
  const auto provision = [&](const char* Libelle, std::string N1, std::string N, const char* Note = "") {
    TRangee x;
    x.Libelle = Libelle;
    x.Note = Note;
    x.Provision = true;
    x.Valeurs = {std::string(), std::move(N1), std::move(N)};
    FRangees.push_back(x);
  };
  provision("", "Période civile N-1", "Période civile N");
  provision("Période de l'exercice ", lib.PeriodeCivileN_1, lib.PeriodeCivileN);
  provision("Cotisation totale ", SansCentimes(r[1].CotisationTotale), SansCentimes(r[0].CotisationTotale));
  // With a Prorata of 9 the text reads "Proratisé sur 9 / 12 mois". The N-1 side is left empty
  // when its proration is not to be shown, though its share is still printed on the next row.
  provision("", AffichageProratiserN_1 ? "Proratisé sur " + std::to_string(d->Colonnes[1].Prorata) + " / 12 mois" : std::string(),
            "Proratisé sur " + std::to_string(d->Colonnes[0].Prorata) + " / 12 mois");
  provision("Part de la cotisation sur la période ", SansCentimes(r[1].Part), SansCentimes(r[0].Part));
  // The N-1 instalment has its own condition, separate from the one for the proration; when it is
  // not met the cell is empty, not zero.
  provision("Acomptes versés ou paiement cotisation ",
            lib.AcompteN_1Imprime ? SansCentimes(d->Colonnes[1].Acompte) : std::string(), SansCentimes(d->Colonnes[0].Acompte));
  provision("Charge à payer ", SansCentimes(r[1].ChargePayer), SansCentimes(r[0].ChargePayer));
  provision("Charge constatée d'avance ", SansCentimes(r[1].ChargeConstAva), SansCentimes(r[0].ChargeConstAva));
  return true;
}

// The rows are loaded whatever the destination, and the result says whether there are any. With
// diNeant or diImprimante nothing is shown, neither message nor preview, so the caller has to act
// on the result.
bool TFormCET_EditionCVAE::LancerEdition(TDestinationImpression TypeLancement) {
  const bool donnees = Charger();
  if (TypeLancement != diNeant && TypeLancement != diImprimante) {
    if (!donnees)
      KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    else
      Previsualiser();
  }
  return donnees;
}

TIQRCET_CVAE::TIQRCET_CVAE(std::string Lib, bool IntegrerListe)
    : TIntegrationFicheEdition(std::move(Lib), IntegrerListe, "TIQRCET_CVAE", "Edition de la Cotisation sur la Valeur Ajoutée des Entreprises (CVAE)") {}

// Loads with diNeant so that no window or message appears. The report is a member of the form, so
// the returned pointer is valid only as long as Edition keeps that form. It is taken before the
// move, which empties the local pointer. Without data the result is null, yet Edition still
// receives the form.
TQuickRep* TIQRCET_CVAE::Charger(std::unique_ptr<TFicheBDDEdition>& Edition) {
  auto e = std::make_unique<TFormCET_EditionCVAE>();
  TQuickRep* r = e->LancerEdition(diNeant) ? &e->Rapport() : nullptr;
  Edition = std::move(e);
  return r;
}

// Each class is registered with a factory that builds a new object on its default arguments.
void EnregistrerEditionsCET() {
  EnregistrerClasseIntegrationQR("TIQRCET_CVAE", [] { return std::make_unique<TIQRCET_CVAE>(); });
  EnregistrerClasseIntegrationQR("TIQRCETPlafonVA", [] { return std::make_unique<TIQRCETPlafonVA>(); });
  EnregistrerClasseIntegrationQR("TIQRCETDegrevAct", [] { return std::make_unique<TIQRCETDegrevAct>(); });
  EnregistrerClasseIntegrationQR("TIQRCETDegrevTemp", [] { return std::make_unique<TIQRCETDegrevTemp>(); });
  EnregistrerClasseIntegrationQR("TIQRCETEtab", [] { return std::make_unique<TIQRCETEtab>(); });
  EnregistrerClasseIntegrationQR("TIQRCETDetailEtab", [] { return std::make_unique<TIQRCETDetailEtab>(); });
}

}  // namespace kel
