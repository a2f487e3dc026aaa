// The budget by section edition (see EditionBudgetSection.h).
#include "accounting/ledgers/EditionBudgetSection.h"

#include <map>
#include <tuple>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/ChampsRapportCSV.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/MasqueDocument.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QRLabelMonnaie.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Compares the budget of each section with the realised amounts, in a temporary table that feeds a
// print and a CSV file. TSelectionEditionBudget checks the period and the section range and copies
// them into the edition; ExecuterSection then rebuilds TMP_BUDGET with one row per section and, if
// asked, one per account. The report reads that table in section and account order, prints section
// rows in the group header and account rows in the detail band, and collects the CSV lines as it
// goes. ExporterCSV therefore needs a print to have run first, and LibererExport discards what was
// collected.
const char* const TableBudget = "TMP_BUDGET";

// Text values built into the queries below go through this to become Jet SQL literals.
std::string LitBud(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string TexteBud(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// A missing column or a NULL amount counts as zero, so it can be summed without a test.
Currency MontantBud(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
// The first of the date's month as yyyymm, the day as yyyymmdd: windows compared as numbers.
int32_t MoisBud(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  // March 2024 gives 202403. Year first keeps the order across a year end: 202312 is below 202401.
  return a * 100 + m;
}
int32_t JourBud(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  // 15 March 2024 gives 20240315, the same form as the day computed in the SQL of SoldesPeriode.
  return (a * 100 + m) * 100 + j;
}
// A ratio in percent; 0 when its base is zero or less.
Currency RatioBud(Currency Valeur, Currency Base) {
  // 50 on a base of 200 gives 25. The test on the base also avoids a division by zero.
  return Base > Currency() ? Currency::DepuisDouble(Valeur.EnDouble() / Base.EnDouble() * 100) : Currency();
}

// Budget of the whole exercise, budget of the period, and realised amount of the period.
struct TMontantsBudget {
  Currency Exe, Per, Rea;
};

// Debit minus credit per account over the period, from the current or the archived entries.
std::map<std::string, Currency> SoldesPeriode(const std::string& Section, const std::string& Compte, bool Archives, int32_t Deb,
                                              int32_t Fin) {
  // The archive tables have the same layout under other table names and column prefixes, so one
  // query text serves both.
  const std::string E = Archives ? "HISTO_ECRITURE" : "ECRITURE", L = Archives ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE";
  const std::string pe = Archives ? "HE_" : "ECR_", pl = Archives ? "HLE_" : "LE_", cle = Archives ? "HE_CODE" : "ECR_CODE";
  // Year and month come from the entry, the day from its line. 2024, 3 and 15 give 20240315, to be
  // compared with the bounds from JourBud.
  const std::string jour = "((" + E + "." + pe + "ANNEE * 100 + " + E + "." + pe + "MOIS) * 100 + " + L + "." + pl + "JOUR)";
  std::string sql = "SELECT " + L + ".CPT_CODE AS CPT_CODE, SUM(" + L + "." + pl + "DEB_PIV) AS D, SUM(" + L + "." + pl +
                    "CRE_PIV) AS C FROM " + E + ", " + L + ", COMPTE WHERE (" + E + "." + cle + " = " + L + "." + cle + ") AND (COMPTE.CPT_CODE = " +
                    L + ".CPT_CODE) AND (" + jour + " >= " + std::to_string(Deb) + ") AND (" + jour + " <= " + std::to_string(Fin) + ")";
  // Without an account the filter is the section held by the accounts, and one query returns the
  // balances of the whole section.
  sql += Compte.empty() ? " AND (COMPTE.BS_CODE = " + LitBud(Section) + ")" : " AND (" + L + ".CPT_CODE = " + LitBud(Compte) + ")";
  sql += " GROUP BY " + L + ".CPT_CODE";
  std::map<std::string, Currency> soldes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
  // Debit minus credit, so a product account credited with 500 comes out at -500; the caller turns
  // the sign. Keys are trimmed, and += merges codes that differ only by their padding.
  for (q->First(); !q->Eof(); q->Next()) soldes[Trim(TexteBud(*q, "CPT_CODE"))] += MontantBud(*q, "D") - MontantBud(*q, "C");
  return soldes;
}

// Left edges and widths of the six amount columns, shared by the headings, the rows and the
// vertical rules. A change here moves them together.
constexpr double XMontants[6] = {74.6, 97.4, 120.1, 142.9, 165.6, 177.8};
constexpr double LMontants[6] = {21.2, 21.2, 21.2, 21.2, 10.6, 10.6};

// One printed row: code, label, and the six amounts (budgets, realised, difference, two ratios).
struct TLigneBudget {
  // Plain pointers to labels that live in the band, so the struct can be copied into the print
  // handlers.
  TQRLabel *Code = nullptr, *Libelle = nullptr;
  TQRLabelMonnaie* Montants[6] = {};
  void Remplir(const std::string& C, const std::string& L, const TMontantsBudget& M) const {
    Code->Caption = C, Libelle->Caption = L;
    // The order must match the headings. Budgets of 1200 and 300 with 150 realised give 1200, 300,
    // 150, a difference of 150, then 50 % of the period realised and 25 % of the exercise budgeted
    // in the period.
    const Currency v[6] = {M.Exe, M.Per, M.Rea, M.Per - M.Rea, RatioBud(M.Rea, M.Per), RatioBud(M.Per, M.Exe)};
    for (int i = 0; i < 6; ++i) Montants[i]->SetMontant(v[i]);
  }
  // Eight fields in the order of the printed columns, for the CSV line. Call it after Remplir,
  // since the labels carry the values.
  std::vector<const TQRPrintable*> Elements() const {
    std::vector<const TQRPrintable*> e{Code, Libelle};
    for (const TQRLabelMonnaie* m : Montants) e.push_back(m);
    return e;
  }
};
// Creates the labels of one row at height Y. Prefixe keeps the names distinct when a band holds
// several rows, as the totals band does.
TLigneBudget LigneBudget(TQRCustomBand& Bande, const std::string& Prefixe, double Y, bool Gras) {
  TLigneBudget l;
  l.Code = &EtiquetteEdition(Bande, Prefixe + "Code", 1.1, Y, 22.5);
  l.Libelle = &EtiquetteEdition(Bande, Prefixe + "Libelle", 23.8, Y, 50.3);
  for (int i = 0; i < 6; ++i) {
    auto& m = Bande.Ajouter<TQRLabelMonnaie>(Prefixe + Format("Montant%d", i));
    m.Left = XMontants[i], m.Top = Y, m.Width = LMontants[i], m.Height = 4;
    m.Font.Taille = 7;
    l.Montants[i] = &m;
  }
  if (Gras)
    for (TQRCustomLabel* t : {static_cast<TQRCustomLabel*>(l.Code), static_cast<TQRCustomLabel*>(l.Libelle)}) t->Font.Style = fsGras;
  return l;
}

}  // namespace

// ---- TMP_BUDGET ------------------------------------------------------------------------------------------------------

struct TEditionBudgetSection::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  TQRLabel *Titre = nullptr, *Dates = nullptr;
  // The two heading lines are kept because ExporterCSV reads their captions again after the print.
  std::vector<TQRLabel*> Entetes[2];
  // Charges, products, mixed.
  TMontantsBudget Totaux[3];
};

TEditionBudgetSection::TEditionBudgetSection() = default;
TEditionBudgetSection::~TEditionBudgetSection() = default;

// The table is rebuilt inside the handler of the wait window, then counted. False means there is
// nothing to print; Message only decides whether the user is told.
bool TEditionBudgetSection::ExecuterSection(bool Message) {
  TAttente attente("Attente");
  attente.SurTraitement = [this](TAttente*) { AttenteSurTraitement(); };
  attente.Executer();
  std::unique_ptr<TKELQuery> n =
      KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT COUNT(*) AS NB FROM %s", TableBudget));
  const bool lignes = !n->IsEmpty() && n->FieldByName("NB").AsInteger() > 0;
  if (!lignes && Message) KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
  return lignes;
}

void TEditionBudgetSection::AttenteSurTraitement() {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The query of an earlier print may still be open on TMP_BUDGET, so it is released before the
  // table is dropped.
  if (FRapport) FRapport->Table.reset();
  KELBdd::DetruireTableTemp(temp, TableBudget);
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_BUDGET (TMP_REGROUP INTEGER, TMP_SEC TEXT(16),  TMP_CPT TEXT(13), TMP_INT TEXT(40), "
                            "TMP_BUD_EXE DOUBLE, TMP_BUD_PER DOUBLE, TMP_REALISE DOUBLE)");
  // One row per section and account. Inserting the same pair twice would break the key.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_BUDGET (TMP_SEC, TMP_CPT) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();

  const int32_t exeDeb = MoisBud(FDateDebutExercice), exeFin = MoisBud(FDateFinExercice), perDeb = MoisBud(FPerDeb), perFin = MoisBud(FPerFin);
  const int32_t jourDeb = JourBud(FPerDeb), jourFin = JourBud(FPerFin);
  // An exercise that starts before the current one is read from the archived entries.
  const bool archives = DebutExercice() > FDateDebutExercice;
  const std::string deb = Trim(SectionDeb), fin = Trim(SectionFin);
  // Regroup goes into the SQL as it is, so it must be a number or the word NULL; the other values
  // are formatted as literals.
  auto inserer = [&temp](const std::string& Sec, const std::string& Cpt, const std::string& Lib, const TMontantsBudget& M,
                         const std::string& Regroup) {
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_BUDGET (TMP_REGROUP, TMP_SEC, TMP_CPT, TMP_INT, TMP_BUD_EXE, TMP_BUD_PER, "
                                     "TMP_REALISE) VALUES (%s, %s, %s, %s, %s, %s, %s)",
                                     Regroup, LitBud(Sec), LitBud(Cpt), LitBud(Lib), KELValSQL::Monnaie(M.Exe), KELValSQL::Monnaie(M.Per),
                                     KELValSQL::Monnaie(M.Rea)));
  };

  TTransactionEcriture bloc(temp);
  std::unique_ptr<TKELQuery> sections = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM BUDGET_SECTION ORDER BY BS_CODE");
  for (sections->First(); !sections->Eof(); sections->Next()) {
    const std::string code = TexteBud(*sections, "BS_CODE");
    // Both bounds are included and compared as text on trimmed codes, so "15" falls between "10"
    // and "2".
    if (Trim(code) < deb || Trim(code) > fin) continue;
    const TField* detailChamp = sections->FindField("BS_DETAIL");
    const bool detail = detailChamp != nullptr && !detailChamp->IsNull() && detailChamp->AsBoolean();
    // Accounts of the section: its kind, and the account rows of a detailed edition.
    std::vector<std::pair<std::string, std::string>> comptes;
    {
      std::unique_ptr<TKELQuery> c =
          KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE BS_CODE = " + LitBud(code) + " ORDER BY CPT_CODE");
      for (c->First(); !c->Eof(); c->Next()) comptes.emplace_back(Trim(TexteBud(*c, "CPT_CODE")), TexteBud(*c, "CPT_LIB"));
    }
    // The class is the first character of the account code.
    auto aClasse = [&comptes](char Classe) {
      for (const auto& [c, l] : comptes)
        if (!c.empty() && c[0] == Classe) return true;
      return false;
    };
    // Both tests run, so the second wins when neither class is present. Accounts 601 and 606 give
    // 0 (charges), 706 alone gives 1 (products), 601 with 706 stays at 2 (mixed), and a section
    // without accounts gives 1.
    int type = 2;
    if (!aClasse('7')) type = 0;
    if (!aClasse('6')) type = 1;

    // Budget rows of the section by window: the whole, and per account.
    TMontantsBudget section;
    std::map<std::string, TMontantsBudget> parCompte;
    {
      std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT BU_CPT, BU_ANNEE, BU_MOIS, BU_MT FROM BUDGET WHERE BS_CODE = " + LitBud(code));
      for (b->First(); !b->Eof(); b->Next()) {
        const int32_t mois = b->FieldByName("BU_ANNEE").AsInteger() * 100 + b->FieldByName("BU_MOIS").AsInteger();
        const std::string cpt = Trim(TexteBud(*b, "BU_CPT"));
        Currency mt = MontantBud(*b, "BU_MT");
        // The reference creates a zero entry for an account met for the first time. It is filled
        // before the mixed-section rules, so the account keeps its own unsigned-by-class budget
        // even when the section leaves it out.
        TMontantsBudget& c = parCompte[cpt];
        // The two windows are independent: a month that lies in both counts in both budgets.
        const bool exe = mois >= exeDeb && mois <= exeFin, per = mois >= perDeb && mois <= perFin;
        if (exe) c.Exe += mt;
        if (per) c.Per += mt;
        // A mixed section budgeted per account: products less charges.
        if (type == 2 && detail) {
          if (cpt.rfind('7', 0) != 0 && cpt.rfind('6', 0) != 0) continue;
          // The sign changes for the section sum alone. A budget of 1000 on 706 and 400 on 601
          // gives the section 600, while the row of 601 still shows 400.
          if (cpt.rfind('6', 0) == 0) mt = -mt;
        }
        if (exe) section.Exe += mt;
        if (per) section.Per += mt;
      }
    }
    // One query per section; the same balances serve the section amount and the account rows
    // below.
    const std::map<std::string, Currency> soldes = SoldesPeriode(code, "", archives, jourDeb, jourFin);
    Currency s6, s7, tous;
    for (const auto& [c, s] : soldes) {
      tous += s;
      if (c.rfind('6', 0) == 0) s6 += s;
      if (c.rfind('7', 0) == 0) s7 += s;
    }
    // Balances are debit minus credit. In a mixed section, 706 at -1000 and 601 at 400 give 1000 -
    // 400 = 600, in line with its budget. Charges keep their sign and products are turned, so
    // normal activity is positive in both.
    section.Rea = type == 2 ? -s7 - s6 : type == 0 ? tous : -tous;
    if (!(FImprimeComptesMouv && section.Exe + section.Per == Currency()))
      inserer(code, "", TexteBud(*sections, "BS_LIB"), section, std::to_string(type));

    // Account rows need both the option of the edition and the detail flag of the section.
    if (!FEditDet || !detail) continue;
    for (const auto& [cpt, lib] : comptes) {
      TMontantsBudget m = parCompte.count(cpt) ? parCompte.at(cpt) : TMontantsBudget{};
      // An account without entries in the period is absent from the map and gets zero.
      const auto s = soldes.find(cpt);
      m.Rea = s == soldes.end() ? Currency() : s->second;
      // Accounts outside class 6 are shown as credit minus debit: a balance of -500 on 706 prints
      // as 500.
      if (cpt.rfind('6', 0) != 0) m.Rea = -m.Rea;
      if (FImprimeComptesMouv && m.Exe + m.Per == Currency()) continue;
      // Account rows carry no kind; the section row alone holds the one used for the final totals.
      inserer(code, cpt, lib, m, "NULL");
    }
  }
  // Reached once the last section is done, so the rows of the whole edition are validated
  // together.
  bloc.Valider();
  DataModuleBDDCommun().RafraichirDBTemp();
}

// ---- The print ---------------------------------------------------------------------------------------------------

TQuickRep& TEditionBudgetSection::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

// The print handlers test FExport before adding lines, so this may be called at any time;
// ExporterCSV then returns an empty path until the next print.
void TEditionBudgetSection::LibererExport() { FExport.reset(); }

void TEditionBudgetSection::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepEditionBudgetSection", Titre);
  TQuickRep& r = s.Rapport;
  // Each print reopens the table, clears the totals and starts a new export, so printing twice
  // doubles neither amounts nor CSV lines. The order by section and account is what the group and
  // the detail band rely on.
  r.BeforePrint = [this, &s](TQuickRep& Rapport) {
    s.Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_BUDGET ORDER BY TMP_SEC, TMP_CPT");
    Rapport.DataSet = s.Table.get();
    for (TMontantsBudget& t : s.Totaux) t = {};
    FExport = std::make_unique<TQRExportCSV>(8);
  };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 30;
  TQRLabel& dossier = EtiquetteEdition(e, "QRLabelDossier", 0, 0, 120);
  s.Titre = &EtiquetteEdition(e, "QRLabelTitre", 0, 5, 190, Titre, taCentre, 11);
  s.Titre->Font.Style = fsGras, s.Titre->Height = 6;
  TQRLabel& monnaie = EtiquetteEdition(e, "QRLabelMonnaie", 140, 12, 50, "", taDroite);
  s.Dates = &EtiquetteEdition(e, "QRLabelDates", 50, 12, 90, "", taCentre);
  const char* const lignes[2][8] = {{"Section", "Intitulé", "Budget", "Budget", "Réalisé", "Ecart", "Réal. %", "Bud.Exe."},
                                    {"Compte", "Libellé", "Exercice", "Période", "Période", "Période", "Période", "Bud.Per."}};
  const double xs[8] = {1.1, 23.8, XMontants[0], XMontants[1], XMontants[2], XMontants[3], XMontants[4], XMontants[5]};
  const double ls[8] = {22.5, 50.3, LMontants[0], LMontants[1], LMontants[2], LMontants[3], LMontants[4], LMontants[5]};
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < 8; ++i) {
      TQRLabel& t = EtiquetteEdition(e, Format("QRLabelEntete%d%d", l, i), xs[i], 19 + l * 4.5, ls[i], lignes[l][i], i < 2 ? taGauche : taDroite);
      t.Font.Style = fsGras;
      s.Entetes[l].push_back(&t);
    }
  auto& trait = e.Ajouter<TQRShape>("QRShapeEntete");
  trait.Shape = TQRShapeType::qrsHorLine, trait.Left = 0, trait.Top = 29, trait.Width = 190, trait.Height = 0.2;
  // Captions are set at print time because the period and FEditDet can change after the report is
  // built. The CSV later takes the dates and headings from these same labels.
  e.BeforePrint = [&, this](TQRCustomBand&, bool&) {
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    monnaie.Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
    s.Dates->Caption = "Du " + DateToStr(FPerDeb) + " au " + DateToStr(FPerFin);
    s.Entetes[1][0]->Caption = FEditDet ? "Compte" : "";
    s.Entetes[1][1]->Caption = FEditDet ? "Libellé" : "";
  };

  // Reads the amounts of the current row, a section or an account, so both bands can use it.
  auto ligneCourante = [&s] {
    return TMontantsBudget{MontantBud(*s.Table, "TMP_BUD_EXE"), MontantBud(*s.Table, "TMP_BUD_PER"), MontantBud(*s.Table, "TMP_REALISE")};
  };
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSection");
  groupe.Height = 4.5;
  groupe.Expression = [&s] { return TexteBud(*s.Table, "TMP_SEC"); };
  const TLigneBudget lSection = LigneBudget(groupe, "QRSection", 0.3, true);
  // Totals are added here and not in the detail band, so the account rows do not count their
  // section a second time.
  groupe.BeforePrint = [&, lSection, ligneCourante, this](TQRCustomBand&, bool&) {
    const TMontantsBudget m = ligneCourante();
    const int32_t type = s.Table->FieldByName("TMP_REGROUP").IsNull() ? 2 : s.Table->FieldByName("TMP_REGROUP").AsInteger();
    // A missing or unknown kind is counted with the mixed sections, which keeps the index within
    // the three totals.
    TMontantsBudget& t = s.Totaux[type >= 0 && type <= 2 ? type : 2];
    t.Exe += m.Exe, t.Per += m.Per, t.Rea += m.Rea;
    lSection.Remplir(Trim(TexteBud(*s.Table, "TMP_SEC")), TexteBud(*s.Table, "TMP_INT"), m);
    if (FExport) AjouterLigneRapportCSV(*FExport, lSection.Elements(), -1, false);
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  const TLigneBudget lCompte = LigneBudget(d, "QRCompte", 0.2, false);
  for (int i = 0; i < 7; ++i) {
    auto& v = d.Ajouter<TQRShape>(Format("QRShapeColonne%d", i));
    // The first rule separates code and label; the next six stand 0.2 to the right of each amount
    // column, the first of them at 74.6 + 21.2 + 0.2 = 96.
    v.Shape = TQRShapeType::qrsVertLine, v.Left = i == 0 ? 23.4 : XMontants[i - 1] + LMontants[i - 1] + 0.2, v.Top = 0, v.Width = 0.2,
    v.Height = 4.2;
  }
  d.BeforePrint = [&, lCompte, ligneCourante, this](TQRCustomBand&, bool& Imprimer) {
    const std::string compte = Trim(TexteBud(*s.Table, "TMP_CPT"));
    // The section row also passes through this band. It has no account, so it is neither printed
    // again nor exported twice.
    Imprimer = FEditDet && !compte.empty();
    if (!Imprimer) return;
    lCompte.Remplir(compte, TexteBud(*s.Table, "TMP_INT"), ligneCourante());
    if (FExport) AjouterLigneRapportCSV(*FExport, lCompte.Elements(), -1, false);
  };

  TQRCustomBand& total = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  std::vector<TLigneBudget> lTotaux;
  for (int i = 0; i < 3; ++i) lTotaux.push_back(LigneBudget(total, Format("QRTotal%d", i), 1.5 + i * 4.2, true));
  auto& haut = total.Ajouter<TQRShape>("QRShapeTotal");
  haut.Shape = TQRShapeType::qrsHorLine, haut.Left = 0, haut.Top = 0.3, haut.Width = 190, haut.Height = 0.2;
  // lTotaux is a local vector and must be copied into the handler; the labels it points to stay in
  // the band.
  total.BeforePrint = [&, lTotaux, this](TQRCustomBand& Bande, bool&) {
    const char* const libelles[3] = {"TOTAL sections de charges", "TOTAL sections de produits", "TOTAL sections mixtes"};
    // Without totals the band shrinks to 0.3 and its labels are disabled, and no total line goes
    // to the CSV.
    Bande.Height = FEditTot ? 12.7 : 0.3;
    haut.Enabled = FEditTot;
    for (int i = 0; i < 3; ++i) {
      lTotaux[i].Remplir("", FEditTot ? libelles[i] : "", FEditTot ? s.Totaux[i] : TMontantsBudget{});
      lTotaux[i].Code->Enabled = lTotaux[i].Libelle->Enabled = FEditTot;
      for (TQRLabelMonnaie* m : lTotaux[i].Montants) m->Enabled = FEditTot;
      if (FEditTot && FExport) {
        std::vector<const TQRPrintable*> el = lTotaux[i].Elements();
        std::swap(el[0], el[1]);  // the label first, an empty second field
        el[1] = nullptr;
        AjouterLigneRapportCSV(*FExport, el, -1, false);
      }
    }
    for (TMontantsBudget& t : s.Totaux) t = {};
  };

  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied"), 190, false);
}

std::string TEditionBudgetSection::ExporterCSV() {
  if (!FExport || !FRapport) return std::string();
  TRapport& s = *FRapport;
  // The rows were collected during the print, so the title, the dates and the two heading lines
  // are given positions 0 to 3 to come before them. The test keeps a second export from adding
  // them again.
  if (!FExport->FichierDejaEcrit()) {
    FExport->AjouterLigne({s.Titre->Caption, "", "", "", "", "", "", ""}, 0);
    FExport->AjouterLigne({s.Dates->Caption, "", "", "", "", "", "", ""}, 1);
    for (int l = 0; l < 2; ++l) {
      std::vector<const TQRPrintable*> el(s.Entetes[l].begin(), s.Entetes[l].end());
      AjouterLigneRapportCSV(*FExport, el, 2 + l, false);
    }
  }
  const std::string titre = s.Titre->Caption;
  // The path is returned only when the file was written; an empty text tells the caller that there
  // is none.
  return FExport->EcrireFichier(titre) ? TQRExportCSV::CheminFichier(titre) : std::string();
}

// ---- The selection -------------------------------------------------------------------------------------------------

TSelectionEditionBudget::TSelectionEditionBudget() {
  // The period starts as the whole current exercise. DebutReference keeps the exact first day,
  // which the MM/AAAA text loses.
  PeriodeDeb = MoisAnnee(DebutExercice());
  PeriodeFin = MoisAnnee(FinExercice());
  DebutReference = DebutExercice();
}

std::string TSelectionEditionBudget::MoisAnnee(TDateTime Date) {
  int a, m, j;
  DecodeDate(Date, a, m, j);
  return Format("%.2d/%.4d", m, a);
}

// Lists the exercises from the latest to the oldest, an order ControlerSaisie depends on. The two
// future ones are computed from the end of the current one: for 31/12/2024, N+1 runs from
// 01/01/2025 to 31/12/2025 and N+2 from 01/01/2026 to 31/12/2026.
std::vector<TExerciceBudget> TSelectionEditionBudget::Exercices() {
  std::vector<TExerciceBudget> liste;
  const TDateTime finN = FinExercice();
  liste.push_back({IncMonth(finN + 1, 12), IncMonth(finN, 24), DateToStr(IncMonth(finN, 24)) + " (N+2)"});
  liste.push_back({finN + 1, IncMonth(finN, 12), DateToStr(IncMonth(finN, 12)) + " (N+1)"});
  for (int32_t i = 0; i <= 9; ++i) {
    const TDateTime d = DebutExerciceNMoins(i), f = FinExerciceNMoins(i);
    // A zero date means there is no such exercise, and the list stops at the first one missing.
    if (d == 0 || f == 0) break;
    liste.push_back({d, f, DateToStr(f) + " (N" + (i == 0 ? std::string(" ") : "-" + std::to_string(i)) + ")"});
  }
  return liste;
}

namespace {

// "MM/YYYY": month and year, false when the text is not of that form.
bool LireMoisAnneeBud(const std::string& Texte, int& Mois, int& Annee) {
  const std::string t = Trim(Texte);
  if (t.size() != 7 || t[2] != '/') return false;
  // With length, slash and digits checked first, the stoi calls below cannot throw.
  for (size_t i : {0u, 1u, 3u, 4u, 5u, 6u})
    if (t[i] < '0' || t[i] > '9') return false;
  Mois = std::stoi(t.substr(0, 2)), Annee = std::stoi(t.substr(3));
  return Mois >= 1 && Mois <= 12 && Annee >= 1;
}

// Returns true so that a check can show its message and refuse the input in one statement.
bool AvertirBud(const std::string& Message) {
  KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
  return true;
}

}  // namespace

// True means the input is refused and the user has been told; false means the edition has received
// the period and the sections and can be run.
bool TSelectionEditionBudget::ControlerSaisie(TEditionBudgetSection& Edition) {
  int md, ad, mf, af;
  if (!LireMoisAnneeBud(PeriodeDeb, md, ad) || !LireMoisAnneeBud(PeriodeFin, mf, af))
    return AvertirBud("La période doit être saisie sous la forme MM/AAAA !");
  int ar, mr, jr;
  DecodeDate(DebutReference, ar, mr, jr);
  // An exercise may start within a month. With a reference of 15/03/2024, "03/2024" starts on the
  // 15th and "04/2024" on the 1st.
  DatePerDeb = EncodeDate(ad, md, ar == ad && mr == md ? jr : 1);
  // The first of the next month less one day, which gives the right month end: "02/2024" ends on
  // 29/02/2024.
  DatePerFin = IncMonth(EncodeDate(af, mf, 1), 1) - 1;
  const std::vector<TExerciceBudget> liste = Exercices();
  const TExerciceBudget* exercice = nullptr;
  // As the list runs from latest to oldest, the first exercise starting on or before the period is
  // the one to use. A start beyond N+2 also picks N+2, and the checks on the end of the period
  // then refuse it.
  for (size_t i = 0; i < liste.size() && i < 10; ++i)
    if (liste[i].Debut <= DatePerDeb) {
      exercice = &liste[i];
      break;
    }
  if (exercice == nullptr) return AvertirBud("Il existe aucune écriture !");
  if (DatePerFin > exercice->Fin) return AvertirBud("L'édition ne peut pas être effectuée à cheval sur deux exercices !");
  Edition.FDateDebutExercice = exercice->Debut, Edition.FDateFinExercice = exercice->Fin;
  if (DatePerDeb > DatePerFin) return AvertirBud("Vos dates ne sont pas correctes !");
  // A comparison of text, not of numbers: "9" to "10" is refused because "9" sorts after "10".
  if (SectionDeb > SectionFin) return AvertirBud("La section de début est superieur à la section de fin !");
  Edition.FPerDeb = DatePerDeb, Edition.FPerFin = DatePerFin;
  Edition.SectionDeb = SectionDeb, Edition.SectionFin = SectionFin;
  return false;
}

// The dates are those worked out by ControlerSaisie, so it has to run first.
void TSelectionEditionBudget::RenseignerMasqueDocument(TMasqueDocument& Masque) const {
  Masque.AjouterCodeValeur("SEC_DEB", SectionDeb);
  Masque.AjouterCodeValeur("SEC_FIN", SectionFin);
  Masque.AjouterCodeValeur("DATE_DEB", DateToStr(DatePerDeb));
  Masque.AjouterCodeValeur("DATE_FIN", DateToStr(DatePerFin));
}

// Lists the accounts of classes 6 and 7 that have no section. Realised amounts are selected
// through the section of the account, so entries on these accounts appear nowhere in the edition.
std::vector<std::string> TSelectionEditionBudget::ComptesNonAffectes() {
  std::vector<std::string> liste;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE (CPT_CODE >= \"6\") AND (CPT_CODE < \"8\") AND ((BS_CODE IS NULL) OR "
                     "(BS_CODE = \"\")) ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) liste.push_back("Compte " + Trim(TexteBud(*q, "CPT_CODE")) + " non affecté.");
  return liste;
}

}  // namespace kel
