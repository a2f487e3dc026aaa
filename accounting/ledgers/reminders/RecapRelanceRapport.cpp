// The recap print of a reminder run (see RecapRelanceRapport.h).
#include "accounting/ledgers/reminders/RecapRelanceRapport.h"
#include "accounting/ledgers/reminders/EtiquetteRapport.h"

#include <memory>
#include <string>

#include "accounting/ledgers/reminders/Relances.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Prints one line per group of ticked rows whose debits exceed its credits by more than the
// minimum amount, then the total. Requete alone defines those lines: NbComptes counts its rows and
// QuickRep prints them, so both agree as long as the table and the minimum do not change in
// between. The bands are built once; the start of a print resets the counters and opens the query,
// the detail band accumulates, and the summary shows the result. CptComptes and Total therefore
// describe the last print, not the current settings.
struct TRecapRelancesRapport::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  std::string Monnaie;
};

// Constructor and destructor are defined here, after TRapport, because the unique_ptr needs the
// complete type to destroy it.
TRecapRelancesRapport::TRecapRelancesRapport() = default;
TRecapRelancesRapport::~TRecapRelancesRapport() = default;

// The minimum is excluded: with 100, a balance of exactly 100 is left out. Level and label are
// part of the grouping, so an account whose rows carry two levels gives two lines, each compared
// with the minimum separately.
std::string TRecapRelancesRapport::Requete() const {
  const KELValSQL& v = KELValSQLJet::Instance();
  return "SELECT CPT_CODE, LIB_CPT, NIV_REL, SUM(DEBIT) AS SommeDeDEBIT, SUM(CREDIT) AS SommeDeCREDIT FROM TMP_RELANCE WHERE REL_SELECT = " +
         v.Booleen(true) + " AND CPT_SELECT = " + v.Booleen(true) +
         " GROUP BY CPT_CODE, LIB_CPT, NIV_REL HAVING (SUM(DEBIT) - SUM(CREDIT)) > " + KELValSQL::Double(MontantMini.EnDouble()) +
         " ORDER BY CPT_CODE";
}

int TRecapRelancesRapport::NbComptes() const { return KELBdd::CompterNbEnregRequete(DataModuleBDDCommun().DatabaseTEMP(), Requete()); }

// The names follow the order of the table below, not that of the letters received: "VP" gives
// "Prélèvement, Virement". A repeated letter appears once and an unknown one is ignored.
std::string TRecapRelancesRapport::LibelleModes(const std::string& Modes) {
  if (Modes.empty()) return "Mode de règlement : Tous";
  static const std::pair<char, const char*> ordre[] = {{'P', "Prélèvement"}, {'L', "LCR Magnétique"}, {'N', "Acompte"},
                                                       {'T', "Traite"},      {'R', "Aucun"},          {'B', "Carte bancaire"},
                                                       {'C', "Chèque"},      {'E', "Espèce"},         {'V', "Virement"}};
  std::string l;
  for (const auto& [lettre, nom] : ordre)
    if (Modes.find(lettre) != std::string::npos) l += (l.empty() ? "" : ", ") + std::string(nom);
  return "Mode de règlement : " + l;
}

// Later calls return the report already built. Parametres and MontantMini are read when a print
// starts, so they can be changed between two prints.
TQuickRep& TRecapRelancesRapport::QuickRep() {
  if (FRapport) return FRapport->Rapport;
  FRapport = std::make_unique<TRapport>();
  TRapport& s = *FRapport;
  TQuickRep& r = s.Rapport;
  r.Name = "QuickRepRecapRelance";
  r.ReportTitle = "Récapitulation des relances";
  r.PrintIfEmpty = false;
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 34;
  EtiquetteRelance(entete, "QRLabelTitre", 0, 0, 190, "Récapitulation des relances", taCentre).Font.Taille = 14;
  TQRLabel& dates = EtiquetteRelance(entete, "QRLabelDates", 0, 8, 190, "", taCentre);
  TQRLabel& modes = EtiquetteRelance(entete, "QRLabelModes", 0, 13, 190, "", taCentre);
  TQRLabel& dossier = EtiquetteRelance(entete, "QRLabelDossier", 0, 18, 190);
  EtiquetteRelance(entete, "QRLabelTitreCompte", 0, 25, 30, "Compte");
  EtiquetteRelance(entete, "QRLabelTitreIntitule", 32, 25, 100, "Intitulé");
  EtiquetteRelance(entete, "QRLabelTitreNiveau", 134, 25, 20, "Niveau de", taCentre);
  EtiquetteRelance(entete, "QRLabelTitreRelance", 134, 29, 20, "relance", taCentre);
  EtiquetteRelance(entete, "QRLabelTitreSolde", 156, 25, 34, "Solde", taDroite);
  r.BeforePrint = [this, &s, &dates, &modes, &dossier](TQuickRep& Rapport) {
    // Without this reset, printing after a preview would add the same accounts a second time to
    // the count and the total.
    FCptComptes = 0, FTotal = Currency();
    modes.Caption = LibelleModes(Parametres.Modes);
    dates.Caption = "Du " + DateToStr(Parametres.DateDeb) + " au " + DateToStr(Parametres.DateFin);
    dossier.Caption = Format(" %s - %s", CodeDossierEnCours(), NomDossier());
    s.Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Requete());
    // The report only borrows the query, whose owner is TRapport. Replacing Table destroys the
    // earlier query, so DataSet must be set again at each print.
    Rapport.DataSet = s.Table.get();
    s.Monnaie = Parametres.DeviseEcritures ? TRelances::TrouverCodeDevise(Parametres.LibelleDevise) : std::string();
    // A missing code and "E" both print as the euro sign, also when the entries' own currency was
    // not asked for.
    if (s.Monnaie.empty() || s.Monnaie == "E") s.Monnaie = "€";
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  d.Height = 5;
  TQRLabel& compte = EtiquetteRelance(d, "QRLabelCompte", 0, 0.5, 30);
  TQRLabel& libelle = EtiquetteRelance(d, "QRLabelIntitule", 32, 0.5, 100);
  TQRLabel& niveau = EtiquetteRelance(d, "QRLabelNiveau", 134, 0.5, 20, "", taCentre);
  TQRLabel& solde = EtiquetteRelance(d, "QRLabelSolde", 156, 0.5, 34, "", taDroite);
  d.BeforePrint = [this, &s, &compte, &libelle, &niveau, &solde](TQRCustomBand&, bool&) {
    TKELQuery& t = *s.Table;
    // Counts printed lines, so an account present under two levels counts twice.
    ++FCptComptes;
    // Each sum is turned into a Currency before the subtraction, which keeps floating-point
    // residue out of the balance and of the running total.
    const Currency v = Currency::DepuisDouble(t.FieldByName("SommeDeDEBIT").AsFloat()) -
                       Currency::DepuisDouble(t.FieldByName("SommeDeCREDIT").AsFloat());
    FTotal += v;
    compte.Caption = Trim(t.FieldByName("CPT_CODE").AsString());
    libelle.Caption = Trim(t.FieldByName("LIB_CPT").AsString());
    niveau.Caption = t.FieldByName("NIV_REL").AsString();
    solde.Caption = KELFormater::Nombre(v, ktcMonnetaire) + " " + s.Monnaie;
  };
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "SummaryBand");
  resume.Height = 8;
  EtiquetteRelance(resume, "QRLabelTotal", 100, 2, 30, "Total ").Font.Style = fsGras;
  TQRLabel& total = EtiquetteRelance(resume, "QRLabelMontantTotal", 140, 2, 50, "", taDroite);
  total.Font.Style = fsGras;
  // The caption is computed when the summary prints, because FTotal is complete only after the
  // last detail line.
  resume.BeforePrint = [this, &s, &total](TQRCustomBand&, bool&) { total.Caption = KELFormater::Nombre(FTotal, ktcMonnetaire) + " " + s.Monnaie; };
  PiedPageRelance(r);
  return r;
}

}  // namespace kel
