// The daily turnover (see CAQuotidien.h).
#include "accounting/ledgers/CAQuotidien.h"

#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Turns a month typed as MM/AAAA into daily amounts and running totals of the accounts starting
// with 70, and prints them on a one-band report. PreparerEdition parses the month, has the report
// built if needed, then stores the computed figures in the TRapport structure. The print handlers
// read that structure later, so one report object serves successive months. PreparerEdition must
// therefore succeed before the report is printed.
bool LireMoisCA(const std::string& Texte, int& Mois, int& Annee) {
  TDateTime d = 0;
  // The length and slash tests force two month digits and four year digits; "02/2024" is then
  // tried as "01/02/2024", which rejects a month such as 13. On failure Mois and Annee are not
  // written.
  if (Texte.size() != 7 || Texte[2] != '/' || !TryStrToDate("01/" + Texte, d)) return false;
  int j;
  DecodeDate(d, Annee, Mois, j);
  return true;
}

// Credit minus debit gives sales a positive sign. With 100 on day 3 and 50 on day 6, Cumuls is
// empty for days 1 and 2, 100 for days 3 to 5, and 150 from day 6 to the month's end, while Jours
// holds only days 3 and 6.
TCAQuotidien CalculerCAQuotidien(int Mois, int Annee, bool Cumule) {
  TCAQuotidien r;
  r.NbJours = KELDateHeure::NbJoursMois(Mois, Annee);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT LIGNE_ECRITURE.LE_JOUR AS LE_JOUR, SUM(LIGNE_ECRITURE.LE_CRE_PIV - LIGNE_ECRITURE.LE_DEB_PIV) AS SOLDE FROM ECRITURE INNER JOIN "
             "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_MOIS = %d AND ECRITURE.ECR_ANNEE = %d AND "
             "LIGNE_ECRITURE.CPT_CODE LIKE \"70%%\" GROUP BY ECRITURE.ECR_MOIS, ECRITURE.ECR_ANNEE, LIGNE_ECRITURE.LE_JOUR ORDER BY LIGNE_ECRITURE.LE_JOUR",
             Mois, Annee));
  // Last day with a row, 0 until one is met. Filling the gaps relies on the query's order by day.
  int dernier = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    const int jour = q->FieldByName("LE_JOUR").AsInteger();
    // A day outside the month is left out of the total too, and would otherwise index outside the
    // month's days.
    if (jour < 1 || jour > r.NbJours) continue;
    const Currency solde = Currency::DepuisDouble(q->FieldByName("SOLDE").IsNull() ? 0.0 : q->FieldByName("SOLDE").AsFloat());
    if (dernier > 0)
      for (int j = dernier + 1; j < jour; ++j) r.Cumuls[static_cast<size_t>(j - 1)] = r.Total;
    r.Total += solde;
    r.Jours[static_cast<size_t>(jour - 1)] = solde, r.Cumuls[static_cast<size_t>(jour - 1)] = r.Total;
    dernier = jour, r.Lignes = true;
  }
  // Carries the final total to the month's end; a month without rows stays empty.
  if (dernier > 0)
    for (int j = dernier + 1; j <= r.NbJours; ++j) r.Cumuls[static_cast<size_t>(j - 1)] = r.Total;
  // Done last, so that Jours receives the carried days as well.
  if (Cumule) r.Jours = r.Cumuls;
  return r;
}

struct TEditionCAQuotidien::TRapport {
  TQuickRep Rapport;
  TCAQuotidien Mois;
};

// Constructor and destructor are defined after TRapport, where the type is complete and can be
// destroyed.
TEditionCAQuotidien::TEditionCAQuotidien() = default;
TEditionCAQuotidien::~TEditionCAQuotidien() = default;

// False means either an unreadable month or one without rows; Message only decides whether the
// user is told.
bool TEditionCAQuotidien::PreparerEdition(bool Message, const std::string& SansDonnees) {
  int m, a;
  if (!LireMoisCA(MoisAnnee, m, a)) {
    if (Message) KelMessageDlg::Afficher("Veuillez saisir une date correcte (MM/AAAA) !", mtInformation, mbOKSeul);
    return false;
  }
  // Called for its effect: it creates FRapport, which the next line dereferences.
  QuickRep();
  // Not cumulated, because the report prints amount and running total in separate columns.
  FRapport->Mois = CalculerCAQuotidien(m, a, false);
  if (!FRapport->Mois.Lignes && Message) KelMessageDlg::Afficher(SansDonnees, mtInformation, mbOKSeul);
  return FRapport->Mois.Lignes;
}

TQuickRep& TEditionCAQuotidien::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

void TEditionCAQuotidien::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepCA_Quotidien", "Edition du CA quotidien");
  TQuickRep& r = s.Rapport;
  // The whole month is one detail band, printed once.
  r.BeforePrint = [&s](TQuickRep& Rapport) { Rapport.RecordCount = s.Mois.Lignes ? 1 : 0; };
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 20;
  TQRLabel& dossier = EtiquetteEdition(e, "QRLabelNomDossier", 0, 0, 120);
  TQRLabel& titre = EtiquetteEdition(e, "QRLabelTitre", 0, 6, 190, "", taCentre, 11);
  titre.Font.Style = fsGras, titre.Height = 6;
  // The title reads MoisAnnee at print time while the figures were stored earlier, so the field
  // must not change between PreparerEdition and printing.
  e.BeforePrint = [&dossier, &titre, this](TQRCustomBand&, bool&) {
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    titre.Caption = "Edition du CA quotidien au " + MoisAnnee;
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 80;
  std::vector<TQRLabel*> jours, montants, cumuls;
  for (int moitie = 0; moitie < 2; ++moitie) {
    const double x = moitie * 95;
    const char* const titres[3] = {"Jour", "Montant", "Cumul"};
    for (int c = 0; c < 3; ++c) EtiquetteEdition(d, Format("QRLabelEntete%d_%d", moitie, c), x + c * 30, 0, 28, titres[c], c ? taDroite : taGauche).Font.Style = fsGras;
  }
  for (int j = 1; j <= 31; ++j) {
    // Days 1 to 16 fill the left half and 17 to 31 the right: day 16 sits at y 72, day 17 returns
    // to 4.5 at x 95.
    const double x = j <= 16 ? 0 : 95, y = 4.5 * ((j - 1) % 16 + 1);
    jours.push_back(&EtiquetteEdition(d, Format("QRLabel%d", j), x, y, 28));
    montants.push_back(&EtiquetteEdition(d, Format("QRLabelMonnaie%d", j), x + 30, y, 28, "", taDroite));
    cumuls.push_back(&EtiquetteEdition(d, Format("QRLabelMonnaieCum%d", j), x + 60, y, 28, "", taDroite));
  }
  EtiquetteEdition(d, "QRLabelTotalTitre", 95, 76, 28, "TOTAL").Font.Style = fsGras;
  TQRLabel& total = EtiquetteEdition(d, "QRLabelMonnaieTotal", 125, 76, 28, "", taDroite);
  // The label vectors are captured by copy because they are locals, gone by the time the band
  // prints.
  d.BeforePrint = [&s, &total, jours, montants, cumuls](TQRCustomBand&, bool&) {
    // An empty optional prints as blank, which keeps a day without rows apart from a computed
    // amount.
    auto texte = [](const std::optional<Currency>& v) { return v ? KELFormater::Nombre(*v, ktcMonnetaire) : std::string(); };
    for (size_t j = 0; j < 31; ++j) {
      // All 31 captions are rewritten at each print, so in a 30-day month the label of day 31 is
      // cleared.
      jours[j]->Caption = static_cast<int>(j) < s.Mois.NbJours ? std::to_string(j + 1) : std::string();
      montants[j]->Caption = texte(s.Mois.Jours[j]);
      cumuls[j]->Caption = texte(s.Mois.Cumuls[j]);
    }
    total.Caption = KELFormater::Nombre(s.Mois.Total, ktcMonnetaire);
  };
  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"), 190, true);
}

}  // namespace kel
