// The due-date schedule by line: its print and spreadsheet file (see Echeancier.h).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/Echeancier.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"
#include "ui/StylesPolice.h"

namespace kel {

namespace {

// Prints the due-date schedule by line from a work table and exports the same data as CSV.
// Preparer sets the criteria and loads the table; QuickRep builds the report once, and its band
// handlers read the options and the current row at print time. In print, an amount enters the
// innermost total in the detail band and the group footers carry it outward through the state
// shared in TRapport. ExporterCSV makes its own pass over the table with its own totals and takes
// just the title from the report. Both need the rows sorted in the order of the groups.
Currency MontantLigne(TKELQuery& Q) {
  TField* f = Q.FindField("ECH_MONTANT");
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
// A missing column or a NULL date gives an empty text. floor drops the time of day, which is the
// fractional part of a TDateTime.
std::string DateLigne(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : DateToStr(std::floor(f->AsDateTime()));
}
std::string NbLigne(Currency V) { return KELFormater::Nombre(V, ktcMonnetaire); }


}  // namespace

// The band handlers keep a reference to this struct, so it must stay at the same address for as
// long as Rapport can print.
struct TEditionEcheancier::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  // Totals of the regroupement, the due date, the account and the whole edition. TriTiers decides
  // whether ETotal or TTotal is the inner one.
  Currency RTotal, ETotal, TTotal, GTotal;
  // Raised by the inner group header and lowered by the first detail line after it, so that line
  // alone shows the date and third party.
  bool Imprimer = false;
  // The last row read: footers print once the next row is read.
  std::string Date, Compte, Lib, Regroup;
};

TEditionEcheancier::TEditionEcheancier() = default;
TEditionEcheancier::~TEditionEcheancier() = default;

bool TEditionEcheancier::ChargementEdition() { return ChargerSousAttente("AttenteECHEANCE", Regroupement); }

// The options are cleared after CriteresParDefaut, so false wins over whatever it set.
// Regroupement is not among them and keeps the value it has at that point.
bool TEditionEcheancier::Preparer(bool Clients) {
  CriteresParDefaut(Clients);
  TriTiers = QueEch = Totalisation = LettragePartiel = GestionCollabQuib = false;
  return ChargementEdition();
}

// The handlers reach the options through this when they print, so changing TriTiers or
// Totalisation between two prints needs no new report.
TQuickRep& TEditionEcheancier::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

void TEditionEcheancier::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepEditionEcheancier", "Edition de l'échéancier");
  TQuickRep& r = s.Rapport;

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 26;
  const TEnteteEcheancier entete = AjouterEntete(e);
  TQRLabel& type = ledgers::Label(e, "QRLabelTypeEdition", 0, 12, 60);
  TQRLabel& hEch = ledgers::Label(e, "QRLabelEnteteEcheance", 0, 21, 18, "Date d'échéance");
  TQRLabel& hTiers = ledgers::Label(e, "QRLabelEnteteTiers", 19, 21, 40, "Tiers");
  TQRLabel& hSaisie = ledgers::Label(e, "QRLabelEnteteSaisie", 60, 21, 16, "Date de saisie");
  TQRLabel& hPiece = ledgers::Label(e, "QRLabelEntetePiece", 77, 21, 18, "Pièce");
  TQRLabel& hLib = ledgers::Label(e, "QRLabelEnteteLibelle", 96, 21, 40, "Libellé");
  TQRLabel& hMontant = ledgers::Label(e, "QRLabelEnteteMontant", 137, 21, 22, "Montant", taDroite);
  TQRLabel& hCompte = ledgers::Label(e, "QRLabelEnteteCompte", 160, 21, 22, "Compte");
  TQRLabel& hReg = ledgers::Label(e, "QRLabelEnteteReg", 183, 21, 7, "Reg");
  for (TQRLabel* l : {&hEch, &hTiers, &hSaisie, &hPiece, &hLib, &hMontant, &hCompte, &hReg}) l->Font.Style = fsGras;
  // The bands and labels are local references, so capturing them by reference stays valid after
  // this method returns, as long as the objects live. entete is a local object and has to be
  // copied.
  e.BeforePrint = [&, entete, this](TQRCustomBand&, bool&) {
    RemplirEntete(entete);
    type.Caption = TriTiers ? "Edition triée par tiers" : "";
    entete.Titre->Font.Taille = GestionCollabQuib ? 13 : 14;
    for (TQRLabel* l : {&hEch, &hSaisie, &hPiece, &hLib, &hCompte}) l->Enabled = !Totalisation;
    hTiers.Caption = Totalisation ? "Compte de tiers" : "Tiers";
    // With both options set the third-party totals are not printed, so their heading goes too.
    hTiers.Enabled = !(Totalisation && QueEch);
  };

  auto& g1 = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroup1erTri");
  g1.Height = 5;
  g1.ForceNewPage = true;
  TQRLabel& lReg = ledgers::Label(g1, "QRLabelRegroupement", 0, 0.5, 100);
  lReg.Font.Style = fsGras;
  // Without Regroupement the key is constant, so the edition forms a single group and ForceNewPage
  // meets no change of key.
  g1.Expression = [&s, this] { return Regroupement ? ledgers::Champ(*s.Table, "CPT_REGROUP") : std::string(); };
  g1.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Regroupement;
    if (Imprimer) s.RTotal = Currency();
    lReg.Caption = "Regoupement " + Trim(ledgers::Champ(*s.Table, "CPT_REGROUP"));
  };
  // Level 2 and 3: the account and the due date, in the order of the sort.
  auto cleCompte = [&s] { return ledgers::Champ(*s.Table, "CPT_CODE"); };
  auto cleDate = [&s] { return DateLigne(*s.Table, "ECH_DATE"); };
  auto& g2 = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroup2ndTri");
  g2.Height = 1;
  // The outer key is the account when sorting by third party, otherwise the due date; g3 takes the
  // other one. The two expressions must stay opposite, and so must the totals their headers reset.
  g2.Expression = [this, cleCompte, cleDate] { return TriTiers ? cleCompte() : cleDate(); };
  g2.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    (TriTiers ? s.TTotal : s.ETotal) = Currency();
    Imprimer = !QueEch;
  };
  auto& g3 = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroup3eTri");
  g3.Height = 1;
  g3.Expression = [this, cleCompte, cleDate] { return TriTiers ? cleDate() : cleCompte(); };
  // Resets the inner total for the new group. The previous footer must already have carried it
  // outward, or the amount would be lost.
  g3.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    (TriTiers ? s.ETotal : s.TTotal) = Currency();
    s.Imprimer = true;
    Imprimer = !(Totalisation && QueEch);
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  TQRLabel& dEch = ledgers::Label(d, "QRLabelDateEch", 0, 0.2, 18);
  TQRLabel& dTiers = ledgers::Label(d, "QRLabelTiers", 19, 0.2, 40);
  TQRLabel& dSaisie = ledgers::Label(d, "QRLabelDateSaisie", 60, 0.2, 16);
  TQRLabel& dPiece = ledgers::Label(d, "QRLabelPiece", 77, 0.2, 18);
  TQRLabel& dLib = ledgers::Label(d, "QRLabelLibelle", 96, 0.2, 40);
  TQRLabel& dMontant = ledgers::Label(d, "QRLabelMontant", 137, 0.2, 22, "", taDroite);
  TQRLabel& dCompte = ledgers::Label(d, "QRLabelCompte", 160, 0.2, 22);
  TQRLabel& dReg = ledgers::Label(d, "QRLabelReg", 183, 0.2, 7);
  // Runs for the totals even when Totalisation hides the line: the amount is added and the
  // last-row texts are stored before Imprimer is decided.
  d.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    TKELQuery& t = *s.Table;
    const Currency m = MontantLigne(t);
    (TriTiers ? s.ETotal : s.TTotal) += m;
    s.Date = DateLigne(t, "ECH_DATE"), s.Compte = Trim(ledgers::Champ(t, "CPT_CODE")), s.Lib = ledgers::Champ(t, "CPT_LIB"),
    s.Regroup = Trim(ledgers::Champ(t, "CPT_REGROUP"));
    // Only the first line of a group shows its date and third party.
    dEch.Caption = s.Imprimer ? s.Date : std::string();
    dTiers.Enabled = s.Imprimer;
    dTiers.Caption = s.Lib;
    s.Imprimer = false;
    dSaisie.Caption = DateLigne(t, "DATE_ECR");
    dPiece.Caption = ledgers::Champ(t, "LE_PIECE");
    dLib.Caption = ledgers::Champ(t, "LE_LIB");
    dMontant.Caption = NbLigne(m);
    dCompte.Caption = s.Compte;
    dReg.Caption = ledgers::Champ(t, "ECH_REGL");
    Imprimer = !Totalisation;
  };

  auto pied = [&r](const char* Nom, const char* NomLib, const char* NomMontant) {
    TQRCustomBand& b = r.AjouterBande(TQRBandType::rbGroupFooter, Nom);
    b.Height = 5;
    TQRLabel& lib = ledgers::Label(b, NomLib, 19, 0.5, 110);
    TQRLabel& montant = ledgers::Label(b, NomMontant, 137, 0.5, 22, "", taDroite);
    lib.Font.Style = montant.Font.Style = fsGras;
    // A band 1 high under the footer, to space it from what follows.
    r.AjouterEnfant(b, std::string(Nom) + "Espace").Height = 1;
    return std::tuple<TQRCustomBand*, TQRLabel*, TQRLabel*>{&b, &lib, &montant};
  };
  auto [p3, l3, m3] = pied("QRBand3eTri", "QRLabeltri3", "QRLabelTotal3Tri");
  g3.FooterBand = p3;
  auto libCompte = [&s, this] { return (Totalisation ? "" : "Total du compte ") + s.Compte + " " + s.Lib; };
  // l3 and m3 are structured bindings, which a C++17 lambda cannot capture by themselves; the init
  // captures copy the pointers. libCompte is a local object and is copied as well.
  p3->BeforePrint = [&, l3 = l3, m3 = m3, libCompte, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = !(Totalisation && QueEch);
    if (TriTiers) {
      l3->Caption = "Total échéance du  " + s.Date, m3->Caption = NbLigne(s.ETotal);
      // Carries the inner total outward even when the band is not printed. By third party, dates
      // of 100 and 50 under one account bring TTotal to 150, which the next footer prints.
      s.TTotal += s.ETotal;
    } else {
      l3->Caption = libCompte(), m3->Caption = NbLigne(s.TTotal);
      s.ETotal += s.TTotal;
    }
  };
  auto [p2, l2, m2] = pied("QRBand2ndTri", "QRLabelTri2", "QRLabelTotal2Tri");
  g2.FooterBand = p2;
  // Leaves the print flag alone, so the outer total stays when QueEch hides the inner levels. Its
  // amount goes to RTotal under Regroupement, otherwise straight to GTotal.
  p2->BeforePrint = [&, l2 = l2, m2 = m2, libCompte, this](TQRCustomBand&, bool&) {
    Currency& total = TriTiers ? s.TTotal : s.ETotal;
    l2->Caption = TriTiers ? libCompte() : "Total échéance du " + s.Date;
    // The due-date total of the outer group is in black regular text.
    l2->Font.Style = m2->Font.Style = TriTiers ? fsGras : 0;
    m2->Caption = NbLigne(total);
    (Regroupement ? s.RTotal : s.GTotal) += total;
  };
  auto [p1, l1, m1] = pied("QRBand1erTri", "QRLabelTotalTri1", "QRLabelTotal1Tri");
  g1.FooterBand = p1;
  p1->BeforePrint = [&, l1 = l1, m1 = m1, this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Regroupement;
    // Without Regroupement the outer footer has already fed GTotal, so there is nothing to carry
    // here.
    if (!Imprimer) return;
    l1->Caption = "Total du regroupement " + s.Regroup, m1->Caption = NbLigne(s.RTotal);
    s.GTotal += s.RTotal;
  };
  TQRCustomBand& total = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotalGeneral");
  total.Height = 6;
  TQRLabel& lGen = ledgers::Label(total, "QRLabelGeneral", 19, 1, 110);
  TQRLabel& mGen = ledgers::Label(total, "QRLabelTGeneral", 137, 1, 22, "", taDroite);
  lGen.Font.Style = mGen.Font.Style = fsGras;
  total.BeforePrint = [&](TQRCustomBand&, bool&) {
    lGen.Caption = "Total général au " + DateToStr(std::floor(Now()));
    mGen.Caption = NbLigne(s.GTotal);
  };
  ledgers::PiedPage(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"));

  // Each print starts from zero totals and a fresh query. DataSet is a raw pointer into s.Table,
  // so it must be set again whenever the query is replaced.
  r.BeforePrint = [&, this](TQuickRep& Rapport) {
    s.RTotal = s.ETotal = s.TTotal = s.GTotal = Currency();
    s.Table = LireTableTravail();
    Rapport.DataSet = s.Table.get();
  };
}

// Unlike the print, each row is added to the four totals directly, and a break writes its total
// and clears it without carrying anything outward.
std::string TEditionEcheancier::ExporterCSV() {
  TQRExportCSV csv(0);
  auto m = [](Currency v) { return TQRExportCSV::Montant(v); };
  csv.AjouterLigne({"Edition Échéancier clients"});
  if (Totalisation)
    csv.AjouterLigne({"", "Compte de tiers", "", "", "", "Montant", "", "Règlement"});
  else
    csv.AjouterLigne({"Date d'échéance", "Tiers", "Date de saisie", "Pièce", "Libellé", "Montant", "Compte", "Règlement"});
  std::unique_ptr<TKELQuery> t = LireTableTravail();
  std::string date, compte, lib, regroup;
  Currency tCompte, tDate, tReg, tGen;
  bool premiere = true;
  auto totalDate = [&] {
    csv.AjouterLigne({"", Format("Total échéance du %s", date), "", "", "", m(tDate), "", ""});
    tDate = Currency();
  };
  auto totalCompte = [&] {
    csv.AjouterLigne({"", (Totalisation ? "" : "Totaux du compte") + compte + " " + lib, "", "", "", m(tCompte), "", ""});
    tCompte = Currency();
  };
  auto totalReg = [&] {
    csv.AjouterLigne({"", Format("Total du regroupement %s", regroup), "", "", "", m(tReg), "", ""});
    tReg = Currency();
  };
  bool debut = true;
  for (t->First(); !t->Eof(); t->Next()) {
    const std::string d = DateLigne(*t, "ECH_DATE"), c = Trim(ledgers::Champ(*t, "CPT_CODE")), l = ledgers::Champ(*t, "CPT_LIB"),
                      g = Trim(ledgers::Champ(*t, "CPT_REGROUP"));
    // The first row sets the reference keys, so it triggers no break and no empty total.
    if (debut) {
      date = d, compte = c, lib = l, regroup = g;
      if (Regroupement) csv.AjouterLigne({"Regroupement", g, "", "", "", "", "", "", "", ""});
      debut = false;
    }
    // The date test stands before the account test when sorting by third party and after it
    // otherwise, so at a double break the inner total is written before the outer one.
    if (TriTiers && d != date) totalDate(), date = d, premiere = true;
    if (c != compte) {
      if (!QueEch) {
        totalCompte();
        if (!Totalisation) premiere = true;
      }
      // Cleared here too, because QueEch skips totalCompte, which otherwise does it.
      compte = c, lib = l, tCompte = Currency();
    }
    if (!TriTiers && d != date) totalDate(), date = d, premiere = true;
    if (Regroupement && g != regroup) {
      totalReg();
      regroup = g;
      csv.AjouterLigne({"Regroupement", g, "", "", "", "", "", "", "", ""});
    }
    const Currency montant = MontantLigne(*t);
    tCompte += montant, tDate += montant, tReg += montant, tGen += montant;
    if (!Totalisation) {
      csv.AjouterLigne({premiere ? d : std::string(), premiere ? l : std::string(), DateLigne(*t, "DATE_ECR"), ledgers::Champ(*t, "LE_PIECE"),
                        ledgers::Champ(*t, "LE_LIB"), m(montant), c, ledgers::Champ(*t, "ECH_REGL")});
      premiere = false;
    }
  }
  // The last groups have no following row to close them. On an empty table debut is still true and
  // just the general total, at zero, is written.
  if (!debut) {
    if (!QueEch) totalCompte();
    totalDate();
    if (Regroupement) totalReg();
  }
  csv.AjouterLigne({"", Format("Totaux généraux au %s", DateToStr(std::floor(Now()))), "", "", "", m(tGen), "", ""});
  // QuickRep() builds the report if none exists yet, so the export needs no earlier print to get
  // its title.
  return EcrireCSV(csv, QuickRep().ReportTitle);
}

}  // namespace kel
