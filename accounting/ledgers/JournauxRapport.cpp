// The journals print's report, CSV file and dot-matrix rewrite (see JournauxRapport.h).
#include "accounting/ledgers/JournauxRapport.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/EditionJournaux.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Layout units are 1/96 inch: 96 units give 25.4 mm, and the full width of 718 units gives about
// 190 mm.
double UnitesMm(double Unites) { return Unites * 25.4 / 96.0; }
std::string MontantTexteJ(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }
// Detail columns leave a zero blank; the totals use MontantTexteJ directly and so print their
// zeros.
std::string MontantOuVide(Currency Valeur) { return Valeur == Currency() ? std::string() : MontantTexteJ(Valeur); }
std::string TexteSQLRapport(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// Coordinates and width are in layout units, not millimetres. The height is fixed at 14 units
// (about 3.7 mm), so a label with a larger font has to set its own, as the title does.
TQRLabel& LabelJ(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, const std::string& Texte = "",
                TAlignementTexte Align = taGauche, int Taille = 6) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Left = UnitesMm(X), l.Top = UnitesMm(Y), l.Width = UnitesMm(L), l.Height = UnitesMm(14);
  l.Caption = Texte;
  l.Alignment = Align;
  l.Font.Taille = Taille;
  return l;
}

// The row of the print table under the cursor.
struct TRangee {
  std::string Jnl, JnlLib, Piece, Lib, Let, Compte, CptLib, Mon, Rapp, Facture, Libre1, Libre2, Type;
  int32_t Nature = 0, Annee = 0, Mois = 0, Jour = 0, EcrCode = 0;
  Currency Debit, Credit, DebOrg, CreOrg;
  bool Ext = false, Val = false;
  // A leading '#' in the account code marks an analytic row. Such rows are printed but kept out of
  // the totals, since they are tested for before any amount is added.
  bool Analytique() const { return !Compte.empty() && Compte[0] == '#'; }
  // Type "R" is a centralisation row; "D" is the type the detail totals count.
  bool Centralise() const { return Type == "R"; }
};

TRangee LireRangee(TMemTable& T) {
  TRangee r;
  // A closed, empty or finished table gives a default row, so the handlers can call this without
  // testing the cursor first. Its empty Type makes it neither a detail nor a centralisation row.
  if (!T.Active() || T.Eof() || T.IsEmpty()) return r;
  auto s = [&](const char* n) { return T.FieldByName(n).AsString(); };
  // The journal code is trimmed because it is compared with the trimmed codes of the
  // carried-forward table and with the previous page's journal.
  r.Jnl = Trim(s("JNL_CODE")), r.JnlLib = s("JNL_LIB"), r.Piece = s("LE_PIECE"), r.Lib = s("LE_LIB"), r.Let = s("LE_LET");
  r.Compte = s("CPT_CODE"), r.CptLib = s("CPT_LIB"), r.Mon = s("ECR_MON"), r.Rapp = s("LE_RAPP");
  r.Facture = s("LE_FACTURE"), r.Libre1 = s("LE_CHAMP_LIBRE1"), r.Libre2 = s("LE_CHAMP_LIBRE2"), r.Type = s("DETAILREGROUP");
  r.Nature = T.FieldByName("ORD_JNL").AsInteger(), r.Annee = T.FieldByName("ECR_ANNEE").AsInteger();
  r.Mois = T.FieldByName("ECR_MOIS").AsInteger(), r.Jour = T.FieldByName("LE_JOUR").AsInteger();
  r.EcrCode = T.FieldByName("ECR_CODE").AsInteger();
  r.Debit = T.FieldByName("LE_DEB_PIV").AsCurrency(), r.Credit = T.FieldByName("LE_CRE_PIV").AsCurrency();
  r.DebOrg = T.FieldByName("LE_DEB_ORG").AsCurrency(), r.CreOrg = T.FieldByName("LE_CRE_ORG").AsCurrency();
  r.Ext = T.FieldByName("ECR_EXT").AsBoolean(), r.Val = T.FieldByName("ECR_VAL").AsBoolean();
  return r;
}

// The entry label of a row: the invoice number before it when invoices are numbered.
std::string LibelleEcriture(const TRangee& R) {
  // With numbering active, invoice "F12" and label "Achat" give "F12 - Achat", and an empty label
  // gives "F12". In the other cases the label is returned as stored, untrimmed.
  const std::string facture = Trim(R.Facture), lib = Trim(R.Lib);
  if (NumerotationFactureActive() && !facture.empty()) return lib.empty() ? facture : facture + " - " + lib;
  return R.Lib;
}

}  // namespace

std::string LibelleTotalMois(int32_t Mois, TDateTime Debut, TDateTime Fin) {
  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(Debut, ad, md, jd);
  DecodeDate(Fin, af, mf, jf);
  // One flag covers both ends of the period. From 10 January to 31 March it is false, so January
  // and March read "Total Période" and February "Total Mois"; from 1 January to 31 March all three
  // read "Total Mois". Only the month number is compared, not the year.
  const bool moisEntiers = jd == 1 && jf == DernierJourMois(af, mf);
  return (Mois == md || Mois == mf) && !moisEntiers ? "Total Période" : "Total Mois";
}

// The running amounts and marks of one run of the report.
struct TRapportJournaux::TEtat {
  // Page and Gen amounts restart at each page header, Mois amounts at each month, and Report holds
  // what earlier pages of the journal have accumulated. Centra amounts stay apart until the month
  // footer adds them.
  Currency PageD, PageC, MoisD, MoisC, GenD, GenC, CentraD, CentraC, ReportD, ReportC, Tresorerie;
  std::string DernierJnl, CompteTresorerie;
  // DerniereEcriture holds the ECR_CODE of the last row printed, so that the detail band can see
  // where a new entry begins.
  int32_t Page = 0, DerniereEcriture = -1;
  bool PiedMoisSurPage = false, ApresEntete = false, MontantCache = false, Tresor = false;
  TRangee Courante;
};

TRapportJournaux::TRapportJournaux(TEditionJournaux& Edition)
    : FEdition(Edition), FRapport(std::make_unique<TQuickRep>()), FEtat(std::make_unique<TEtat>()) {
  // Construire takes references to the report and the state, so both must exist before it runs.
  Construire();
}

TRapportJournaux::~TRapportJournaux() = default;

namespace {

// The balance of the treasury account before the period start (debit minus credit).
Currency SoldeTresorerieAvant(const std::string& Compte, TDateTime Debut) {
  // A journal with no treasury account starts its running balance at 0, without a query.
  if (Compte.empty()) return Currency();
  // Sums debit minus credit with De included and A excluded, so the lines of the start day itself
  // are not counted twice when the report then adds them one by one.
  auto somme = [&](bool Histo, TDateTime De, TDateTime A) {
    // Live and archived tables differ by their prefixes: ECR_ANNEE and LE_JOUR against HE_ANNEE
    // and HLE_JOUR. CPT_CODE has the same name in both.
    const std::string e = Histo ? "HISTO_ECRITURE" : "ECRITURE", l = Histo ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE";
    const std::string E = e + (Histo ? ".HE_" : ".ECR_"), L = l + (Histo ? ".HLE_" : ".LE_");
    const std::string code = Histo ? "HE_CODE" : "ECR_CODE";
    const std::string date = "(" + E + "ANNEE * 10000 + " + E + "MOIS * 100 + " + L + "JOUR)";
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT SUM(%sDEB_PIV) AS D, SUM(%sCRE_PIV) AS C FROM %s INNER JOIN %s ON %s.%s = %s.%s WHERE "
                              "(%s.CPT_CODE = %s) AND (%s >= %d) AND (%s < %d)",
                              L, L, l, e, l, code, e, code, l, TexteSQLRapport(Compte), date, ledgers::DateEntiere(De), date,
                              ledgers::DateEntiere(A)));
    if (q->IsEmpty()) return Currency();
    const TField& d = q->FieldByName("D");
    const TField& c = q->FieldByName("C");
    // A SUM over no line returns one row holding NULLs, so each side is tested and counts as 0.
    return (d.IsNull() ? Currency() : Currency::DepuisDouble(d.AsFloat())) -
           (c.IsNull() ? Currency() : Currency::DepuisDouble(c.AsFloat()));
  };
  // Three sources, by start date: the start of the current exercise takes the stored N-1 balance,
  // a later date sums the live lines, and an earlier one sums the archived lines.
  if (Debut == DebutExercice()) {
    // The account's N-1 balance as the dossier's balance gives it (0 when the account is not there): the
    // archived lines of N-1 may be gone while its balance is kept.
    TKELTable* balance = DataModuleBDDCompta().TableBALANCE();
    if (balance == nullptr) return Currency();
    KELBdd::RafraichirTables({balance});
    if (!balance->Active()) balance->Open();
    if (!balance->Locate("CPT_CODE", {Variant(Compte)}, {})) return Currency();
    return balance->FieldByName("BAL_SOLDE_NM1").AsCurrency();
  }
  if (Debut > DebutExercice()) return somme(false, 0, Debut);
  TPeriode p;
  PeriodeMillesimeDate(false, p, Debut);
  // One exercise further back than p.Deb: an index of 1 leads to DebutExerciceNMoins(2). When that
  // gives 0, the sum below starts at p.Deb instead.
  const TDateTime precedent = p.Deb != 0 ? DebutExerciceNMoins(IndiceExerciceDate(p.Deb) + 1) : 0;
  Currency solde = somme(true, precedent != 0 ? precedent : p.Deb, Debut);
  // The conversion applies to the whole sum, and is decided by the currency of the exercise where
  // the sum starts.
  if (precedent != 0 && MonnaieExerciceDate(precedent) == 'F') solde = ConvertirFrancEuro('F', solde, precedent);
  return solde;
}

}  // namespace

// Lays out the bands once and attaches their handlers. The handlers outlive this function and
// share the state object: the detail band fills Courante and the amounts, the footers print them
// and feed the carry, and the next page header shows that carry.
void TRapportJournaux::Construire() {
  TQuickRep& r = *FRapport;
  TEtat& s = *FEtat;
  TEditionJournaux& ed = FEdition;
  r.Name = "QuickRepJournaux";
  r.ReportTitle = "Edition des journaux";
  r.PrintIfEmpty = false;
  r.FirstPageHeader = r.LastPageFooter = true;
  r.DataSet = ed.FTable.get();

  // ---- Page header ----
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand1");
  // A starting value only; the header's BeforePrint sets the real height according to the optional
  // lines.
  e.Height = UnitesMm(130);
  TQRLabel& dossier = LabelJ(e, "QRLabelDossier", 0, 0, 300, "", taGauche, 8);
  TQRLabel& titre = LabelJ(e, "QRLabelTitre", 150, 14, 418, "", taCentre, 12);
  titre.Font.Style = fsGras, titre.Height = UnitesMm(20);
  TQRLabel& provisoire = LabelJ(e, "QRLabelProvisoire", 0, 36, 150, "", taGauche, 8);
  TQRLabel& periode = LabelJ(e, "QRLabelPeriode", 200, 36, 318, "", taCentre, 8);
  TQRLabel& monnaie = LabelJ(e, "QRLabelMonnaie", 518, 36, 200, "", taDroite, 8);
  TQRLabel& mois = LabelJ(e, "QRLabelMois", 0, 54, 150, "", taGauche, 8);
  TQRLabel& annee = LabelJ(e, "QRLabelAnnee", 150, 54, 60, "", taGauche, 8);
  TQRLabel& page = LabelJ(e, "QRLabelPage", 598, 54, 120, "", taDroite, 8);
  auto& fond = e.Ajouter<TQRShape>("QRShapeTitres");
  fond.Left = 0, fond.Top = UnitesMm(74), fond.Width = UnitesMm(718), fond.Height = UnitesMm(18), fond.BrushColor = RGB(0xE0, 0xE0, 0xE0),
  fond.BrushStyle = bsSolid;
  TQRLabel* titresCol[12];
  int k = 0;
  for (const auto& [nom, texte, x, l] :
       {std::tuple{"QRLabelJour", "Jour", 1, 17}, {"QRLabelPiece", "Pièce", 28, 60}, {"QRLabelLib", "Libellé de l'écriture", 91, 123},
        {"QRLabelCompte", "Compte", 223, 100}, {"QRLabelIntitule", "Intitulé", 328, 94}, {"QRLabelDebit", "Débit", 424, 80},
        {"QRLabelCredit", "Crédit", 506, 80}, {"QRLabelRapp", "Rapp.", 580, 20}, {"QRLabelMtSaisi", "Mt saisi", 599, 64},
        {"QRLabelExt", "Ext.", 682, 16}, {"QRLabelVal", "Val.", 699, 18}, {"QRLabelVide", "", 669, 10}}) {
    titresCol[k] = &LabelJ(e, nom, x, 76, l, texte, taGauche, 8);
    titresCol[k]->Font.Style = fsGras;
    ++k;
  }
  // Index 8 follows the order of the list above, so a column inserted before "Mt saisi" would move
  // it.
  TQRLabel& titreMtSaisi = *titresCol[8];
  TQRLabel& sections = LabelJ(e, "QRLabelSections", 94, 94, 200, "", taGauche, 8);
  TQRLabel& libre1 = LabelJ(e, "QRLabelLibre1", 18, 94, 150, "", taGauche, 8);
  TQRLabel& libre2 = LabelJ(e, "QRLabelLibre2", 168, 94, 150, "", taGauche, 8);
  TQRLabel& report = LabelJ(e, "QRLabelReport", 328, 112, 94, "", taGauche, 8);
  TQRLabel& reportD = LabelJ(e, "QRLabelReportDebit", 424, 112, 80, "", taDroite, 8);
  TQRLabel& reportC = LabelJ(e, "QRLabelReportCredit", 506, 112, 80, "", taDroite, 8);
  e.BeforePrint = [&, this](TQRCustomBand& Bande, bool&) {
    TEditionJournaux& ed = FEdition;
    // The header reads the table cursor, not s.Courante, which the detail band fills later and
    // which would still describe the previous page.
    const TRangee l = LireRangee(*ed.FTable);
    s.PiedMoisSurPage = false;
    // Keeps the detail band from drawing a rule right under the column titles.
    s.ApresEntete = true;
    const TDateTime deb = ed.Debut(), fin = ed.Fin();
    if (ed.JnlCloture) {
      titre.Caption = "Journal de clôture";
      periode.Caption = "Du " + DateToStr(DebutExerciceNMoins(1)) + " au " + DateToStr(FinExerciceNMoins(1));
      int a = 0, m = 0, j = 0;
      DecodeDate(FinExerciceNMoins(1), a, m, j);
      mois.Caption = NomMoisJournaux(m) + " " + std::to_string(a);
      annee.Caption.clear();
      provisoire.Caption.clear();
    } else {
      titre.Caption = l.Jnl + " - " + Trim(l.JnlLib);
      // A definitive date equal to the period end no longer counts as provisional.
      provisoire.Caption = DateEditionDefinitive() < fin ? "Edition provisoire" : "";
      periode.Caption = "Du " + ed.DateEditionDeb + " au " + ed.DateEditionFin;
      mois.Caption = NomMoisJournaux(l.Mois);
      annee.Caption = std::to_string(l.Annee);
    }
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    monnaie.Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieExerciceDate(deb));
    // The month amounts are left out on purpose, as a month may run over several pages. With 300
    // on page one and 100 on page two, the carry is 300, the page amount 100 and the month amount
    // 400.
    s.PageD = s.PageC = s.GenD = s.GenC = Currency();
    // Runs on the first page of a journal. DernierJnl is empty at the start of a run, so the first
    // journal comes here too.
    if (l.Jnl != s.DernierJnl) {
      s.Tresor = ed.CtrlCaisse && l.Nature == 3;
      if (s.Tresor) {
        // For a treasury journal under CtrlCaisse, the entered-amount column is reused to show the
        // running balance, so it must stay visible.
        titreMtSaisi.Caption = "Solde";
        s.MontantCache = false;
        std::unique_ptr<TKELQuery> q =
            KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CF0 FROM JOURNAL WHERE JNL_CODE = " + TexteSQLRapport(l.Jnl));
        // JNL_CF0 holds the code of the journal's treasury account; an absent row or a NULL gives
        // an empty code, and thus an opening balance of 0.
        s.CompteTresorerie = q->IsEmpty() || q->FieldByName("JNL_CF0").IsNull() ? std::string()
                                                                                  : Trim(q->FieldByName("JNL_CF0").AsString());
        s.Tresorerie = SoldeTresorerieAvant(s.CompteTresorerie, deb);
      } else {
        titreMtSaisi.Caption = "Mt saisi";
        // The entered-amount column is hidden unless the dossier uses several currencies or the
        // output is for the matrix printer.
        s.MontantCache = !(MultiDevise() || ed.ChoixJ == ipMatricielle);
      }
      titreMtSaisi.Enabled = !s.MontantCache;
      s.ReportD = s.ReportC = Currency();
      TMemTable& rep = *ed.FReport;
      for (rep.First(); !rep.Eof(); rep.Next()) {
        if (Trim(rep.FieldByName("JNL_CODE").AsString()) != l.Jnl) continue;
        // Each month is compared by its first day. For a period starting on 15 March, the rows of
        // March (1 March) are kept and those of April are skipped.
        if (EncodeDate(rep.FieldByName("ECR_ANNEE").AsInteger(), rep.FieldByName("ECR_MOIS").AsInteger(), 1) > deb) continue;
        s.ReportD += rep.FieldByName("LE_DEB_PIV").AsCurrency();
        s.ReportC += rep.FieldByName("LE_CRE_PIV").AsCurrency();
      }
      s.Page = 1;
    } else {
      ++s.Page;
    }
    page.Caption = Format("Page -%d", s.Page);
    s.DernierJnl = l.Jnl;
    const bool avecReport = s.ReportD != Currency() || s.ReportC != Currency();
    report.Caption = avecReport ? "Report  " : "";
    // A closing journal prints debit and credit exchanged. The amounts are stored unexchanged and
    // swapped only on display, here as in the detail and the footers.
    reportD.Caption = avecReport ? MontantTexteJ(ed.JnlCloture ? s.ReportC : s.ReportD) : "";
    reportC.Caption = avecReport ? MontantTexteJ(ed.JnlCloture ? s.ReportD : s.ReportC) : "";
    const bool ana = ed.AvecAnalytique, libre = ed.AvecSaisieLibre;
    sections.Caption = ana ? "Sections analytiques" : "";
    libre1.Caption = libre ? "Saisie libre 1" : "";
    libre2.Caption = libre ? "Saisie libre 2" : "";
    // Each optional title line adds 18 units to the layout. With both options and a carry, the
    // grey background is 18 + 36 = 54 high, the carry line sits at 112 + 36 = 148 and the band is
    // 168 + 36 = 204 high.
    const double lignes = ana && libre ? 2 : ana || libre ? 1 : 0;
    libre1.Top = libre2.Top = UnitesMm(ana ? 112 : 94);
    fond.Height = UnitesMm(18 + 18 * lignes);
    report.Top = reportD.Top = reportC.Top = UnitesMm(112 + 18 * lignes);
    Bande.Height = UnitesMm((avecReport ? 168 : 130) + 18 * lignes);
  };

  // ---- Month group: a new page for each journal month ----
  auto& groupeMois = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupMois");
  groupeMois.Height = 0.1;
  groupeMois.ForceNewPage = true;
  groupeMois.Expression = [this] {
    const TRangee l = LireRangee(*FEdition.FTable);
    // March 2024 of journal VE gives "VE2024 3". The month is padded to two characters, so keys of
    // the same journal keep the same length.
    return l.Jnl + Format("%d", l.Annee) + Format("%2d", l.Mois);
  };
  // ---- Centralisation title ----
  auto& groupeCentra = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCentra");
  groupeCentra.Height = UnitesMm(18);
  TQRLabel& titreCentra = LabelJ(groupeCentra, "QRLabelCentralisation", 200, 2, 318, "***** Centralisation *****", taCentre, 8);
  titreCentra.Font.Style = fsGras;
  groupeCentra.Expression = [this] {
    const TRangee l = LireRangee(*FEdition.FTable);
    // In mode 2 the key is that of the month, so the group opens once per month; in the other
    // modes it opens when the row type changes, for instance from "D" to "R".
    if (FEdition.Centralisation == 2) return l.Jnl + Format("%d", l.Annee) + Format("%2d", l.Mois);
    return l.Type;
  };
  // The group also opens on ordinary rows, so the title is printed only when the row under the
  // cursor is a centralisation row.
  groupeCentra.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = LireRangee(*FEdition.FTable).Centralise(); };
  groupeMois.BeforePrint = [&s](TQRCustomBand&, bool&) {
    // ReportD and ReportC are left alone: they carry the journal's total from one month to the
    // next.
    s.PageD = s.PageC = s.MoisD = s.MoisC = s.GenD = s.GenC = s.CentraD = s.CentraC = Currency();
  };

  // ---- Detail ----
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "DetailBand1");
  d.Height = UnitesMm(13);
  TQRLabel& jour = LabelJ(d, "QRDBTextJour", 3, 0, 14);
  TQRLabel& piece = LabelJ(d, "QRDBTextPiece", 18, 0, 74);
  TQRLabel& lib = LabelJ(d, "QRLabelLibEcr", 94, 0, 123);
  TQRLabel& compte = LabelJ(d, "QRDBTextCompte", 223, 0, 100);
  TQRLabel& intitule = LabelJ(d, "QRDBTextIntitule", 328, 0, 94);
  TQRLabel& debit = LabelJ(d, "QRLabelDebitDetail", 424, 0, 80, "", taDroite);
  TQRLabel& credit = LabelJ(d, "QRLabelCreditDetail", 506, 0, 80, "", taDroite);
  TQRLabel& rapp = LabelJ(d, "QRLabelRappDetail", 589, 0, 10);
  TQRLabel& saisi = LabelJ(d, "QRLabelMtSaisiDetail", 604, 0, 64, "", taDroite);
  TQRLabel& devise = LabelJ(d, "QRLabelMonDetail", 669, 0, 12);
  TQRLabel& ext = LabelJ(d, "QRLabelExtDetail", 686, 0, 10);
  TQRLabel& val = LabelJ(d, "QRLabelValDetail", 702, 0, 10);
  auto& regle = d.Ajouter<TQRShape>("QRShapeEntreEcritures");
  regle.Shape = TQRShapeType::qrsHorLine, regle.Left = 0, regle.Top = 0, regle.Width = UnitesMm(718), regle.Height = 0.2;
  d.BeforePrint = [&, this](TQRCustomBand&, bool&) {
    TEditionJournaux& ed = FEdition;
    const TRangee l = LireRangee(*ed.FTable);
    // Keeps the row for AfterPrint, the child band and the month footer, which work from this copy
    // and not from the table cursor.
    s.Courante = l;
    const bool cloture = ed.JnlCloture;
    groupeCentra.Enabled = true;
    lib.Caption = LibelleEcriture(l);
    val.Caption = l.Val ? "V" : "";
    ext.Caption = l.Ext ? "E" : "";
    regle.Enabled = false;
    rapp.Caption.clear();
    if (!l.Centralise()) {
      // A rule separates two entries: it is drawn when ECR_CODE changes, except on the first row
      // under a page header.
      regle.Enabled = l.EcrCode != s.DerniereEcriture && !s.ApresEntete;
      rapp.Caption = Trim(l.Rapp).empty() ? "" : "*";
      int jj = l.Jour;
      if (cloture) {
        // Closing rows show the last day of exercise N-1 in place of their own day.
        int a = 0, m = 0;
        DecodeDate(FinExerciceNMoins(1), a, m, jj);
      }
      jour.Caption = Format("%02d", jj);
    } else {
      // A centralisation row gathers several days: it prints none.
      jour.Caption.clear();
    }
    debit.Caption = MontantOuVide(cloture ? l.Credit : l.Debit);
    credit.Caption = MontantOuVide(cloture ? l.Debit : l.Credit);
    saisi.Caption.clear(), devise.Caption.clear();
    const char monnaieRef = cloture ? MonnaieDossier() : MonnaieExerciceDate(ed.Debut());
    // The entered amount is of interest when the row's currency differs from the reference one;
    // only the first character of ECR_MON is compared, and a blank currency counts as the
    // reference.
    const bool autreMonnaie = (l.Debit != Currency() || l.Credit != Currency()) && !Trim(l.Mon).empty() &&
                              Trim(l.Mon)[0] != monnaieRef;
    if (autreMonnaie || ed.ChoixJ == ipMatricielle) {
      // Takes whichever original side is filled, credit first for a closing journal because its
      // sides are exchanged.
      const Currency org = cloture ? (l.CreOrg != Currency() ? l.CreOrg : l.DebOrg) : (l.DebOrg != Currency() ? l.DebOrg : l.CreOrg);
      saisi.Caption = MontantTexteJ(org);
      devise.Caption = Trim(l.Mon);
    }
    if (l.Centralise()) saisi.Caption.clear(), devise.Caption.clear();
    if (s.Tresor && !l.Centralise()) {
      if (l.Analytique()) {
        saisi.Caption.clear();
      } else if (Trim(l.Compte) != s.CompteTresorerie) {
        // A line on another account moves the treasury the opposite way: from 500, a credit of 120
        // gives 620, then a debit of 50 gives 570. Lines on the treasury account itself are
        // skipped, or the movement would be cancelled. The balance changes here, so this handler
        // has to run once per row.
        s.Tresorerie = s.Tresorerie + l.Credit - l.Debit;
        saisi.Caption = MontantTexteJ(s.Tresorerie);
        devise.Caption.clear();
      } else {
        saisi.Caption.clear(), devise.Caption.clear();
      }
    }
    if (l.Analytique()) {
      // Drops the '#' mark before printing: "#A10" prints as "A10", in small italics and further
      // to the left.
      compte.Caption = l.Compte.substr(1);
      compte.Left = UnitesMm(18);
      compte.Font.Style = intitule.Font.Style = debit.Font.Style = credit.Font.Style = fsItalique;
      compte.Font.Taille = intitule.Font.Taille = debit.Font.Taille = credit.Font.Taille = 5;
      intitule.Left = UnitesMm(s.MontantCache ? 366 : 302), intitule.Width = UnitesMm(100);
      jour.Caption.clear();
    } else {
      compte.Caption = l.Compte;
      compte.Left = UnitesMm(s.MontantCache ? 280 : 220);
      // The same labels serve the next row, so the italics and sizes set for an analytic row must
      // be undone here.
      compte.Font.Style = intitule.Font.Style = debit.Font.Style = credit.Font.Style = 0;
      debit.Font.Taille = credit.Font.Taille = compte.Font.Taille = 6;
      // Names of 31 characters or more, as counted by size(), drop one font size to fit the
      // column.
      intitule.Font.Taille = l.CptLib.size() >= 31 ? 5 : 6;
      lib.Font.Taille = lib.Caption.size() >= 31 ? 5 : 6;
      intitule.Left = UnitesMm(s.MontantCache ? 366 : 302), intitule.Width = UnitesMm(s.MontantCache ? 120 : 110);
    }
    intitule.Caption = l.CptLib;
    saisi.Enabled = devise.Enabled = !s.MontantCache || s.Tresor;
    piece.Caption = l.Centralise() ? "" : l.Piece;
  };
  // Amounts are added after the row has printed, so that they count on the page that carries it; a
  // page header coming in between would have zeroed them.
  d.AfterPrint = [&, this](TQRCustomBand&, bool) {
    const TRangee& l = s.Courante;
    if (!l.Analytique()) {
      if (l.Type == "D") {
        s.PageD += l.Debit, s.PageC += l.Credit;
        s.MoisD += l.Debit, s.MoisC += l.Credit;
        s.GenD += l.Debit, s.GenC += l.Credit;
      } else if (l.Centralise() && FEdition.Centralisation == 2) {
        s.CentraD += l.Debit, s.CentraC += l.Credit;
      }
    }
    s.DerniereEcriture = l.EcrCode;
    s.ApresEntete = false;
  };
  TQRChildBand& libres = r.AjouterEnfant(d, "ChildBandSaisieLibre");
  libres.Height = UnitesMm(12);
  TQRLabel& champ1 = LabelJ(libres, "QRLabelChampLibre1", 18, 0, 150);
  TQRLabel& champ2 = LabelJ(libres, "QRLabelChampLibre2", 168, 0, 150);
  champ1.Font.Style = champ2.Font.Style = fsItalique;
  libres.BeforePrint = [&, this](TQRCustomBand&, bool& Imprimer) {
    const TRangee& l = s.Courante;
    // The free-text line follows ordinary rows only, and only when at least one of the two fields
    // is not blank.
    Imprimer = FEdition.AvecSaisieLibre && !l.Analytique() && !l.Centralise() &&
               !(Trim(l.Libre1).empty() && Trim(l.Libre2).empty());
    champ1.Caption = l.Libre1, champ2.Caption = l.Libre2;
  };

  // ---- Month footer ----
  TQRCustomBand& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedMois");
  pied.Height = UnitesMm(54);
  // Ties the footer to the month group, so it prints when the journal, year or month changes.
  groupeMois.FooterBand = &pied;
  TQRLabel* ligne[3][3];
  for (int i = 0; i < 3; ++i) {
    ligne[i][0] = &LabelJ(pied, Format("QRLabelTotal%d", i), 300, 2 + 17 * i, 122, "", taGauche, 8);
    ligne[i][1] = &LabelJ(pied, Format("QRLabelTotalDebit%d", i), 424, 2 + 17 * i, 80, "", taDroite, 8);
    ligne[i][2] = &LabelJ(pied, Format("QRLabelTotalCredit%d", i), 506, 2 + 17 * i, 80, "", taDroite, 8);
    for (TQRLabel* t : ligne[i]) t->Font.Style = fsGras;
  }
  pied.BeforePrint = [&, ligne, this](TQRCustomBand&, bool&) {
    TEditionJournaux& ed = FEdition;
    // The cumulated and general totals add the carry of earlier pages, while the month total does
    // not: a carry of 1000 and a month of 200 on one page give 1200, 200 and 1200.
    Currency v[3][2] = {{s.PageD + s.ReportD, s.PageC + s.ReportC}, {s.MoisD, s.MoisC}, {s.GenD + s.ReportD, s.GenC + s.ReportC}};
    if (ed.Centralisation == 2 && !ed.JnlCloture) {
      for (auto& l : v) l[0] += s.CentraD, l[1] += s.CentraC;
      s.ReportD = s.PageD + s.ReportD + s.CentraD, s.ReportC = s.PageC + s.ReportC + s.CentraC;
    }
    const bool swap = ed.JnlCloture;
    const std::string libelles[3] = {"Total Cumulé", LibelleTotalMois(s.Courante.Mois, ed.Debut(), ed.Fin()), "Total Général"};
    for (int i = 0; i < 3; ++i) {
      ligne[i][0]->Caption = libelles[i];
      ligne[i][1]->Caption = MontantTexteJ(swap ? v[i][1] : v[i][0]);
      ligne[i][2]->Caption = MontantTexteJ(swap ? v[i][0] : v[i][1]);
    }
  };
  pied.AfterPrint = [&s](TQRCustomBand&, bool Imprime) {
    // A footer that did not print leaves the carry and the page amounts as they were.
    if (!Imprime) return;
    s.PiedMoisSurPage = true;
    s.ReportD += s.PageD, s.ReportC += s.PageC;
    s.PageD = s.PageC = Currency();
  };

  // ---- Page footer ----
  TQRCustomBand& pp = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand1");
  pp.Height = UnitesMm(36);
  TQRLabel& totalPage = LabelJ(pp, "QRLabelTotalPage", 300, 0, 122, "Total Page ", taGauche, 8);
  TQRLabel& totalPageD = LabelJ(pp, "QRLabelTotalPageDebit", 424, 0, 80, "", taDroite, 8);
  TQRLabel& totalPageC = LabelJ(pp, "QRLabelTotalPageCredit", 506, 0, 80, "", taDroite, 8);
  TQRLabel& cabinet = LabelJ(pp, "QRLabelCabinet", 0, 18, 300, "", taGauche, 8);
  auto& date = pp.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate, date.Left = UnitesMm(400), date.Top = UnitesMm(18), date.Width = UnitesMm(80), date.Height = UnitesMm(14);
  auto& heure = pp.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime, heure.Text = "- ", heure.Left = UnitesMm(480), heure.Top = UnitesMm(18), heure.Width = UnitesMm(80),
  heure.Height = UnitesMm(14);
  TQRLabel& numero = LabelJ(pp, "QRLabelNumPage", 598, 18, 120, "", taDroite, 8);
  pp.BeforePrint = [&, this](TQRCustomBand&, bool&) {
    cabinet.Caption = RaisonSocialeCabinet();
    numero.Caption = Format("Page -%d", s.Page);
    const bool montrer = !s.PiedMoisSurPage;
    totalPage.Enabled = totalPageD.Enabled = totalPageC.Enabled = montrer;
    const bool swap = FEdition.JnlCloture;
    totalPageD.Caption = MontantTexteJ(swap ? s.PageC : s.PageD);
    totalPageC.Caption = MontantTexteJ(swap ? s.PageD : s.PageC);
    // A page that ended its month carried its total in the month footer already.
    if (montrer) s.ReportD += s.PageD, s.ReportC += s.PageC;
  };

  r.BeforePrint = [this, &s](TQuickRep& Rapport) {
    TEditionJournaux& ed = FEdition;
    const TRangee vide;
    // The state is assigned over, not replaced by a new object, because the handlers hold
    // references to it. This also empties DernierJnl, so a second run starts again at page 1 with
    // a fresh carry.
    s = TEtat();
    s.Courante = vide;
    if (ed.JnlCloture)
      Rapport.ReportTitle = "Journal de clôture Du " + DateToStr(DebutExerciceNMoins(1)) + " au " + DateToStr(FinExerciceNMoins(1));
    // The pointer is taken again at each run, as the edition may hold another table than the one
    // present at construction.
    Rapport.DataSet = ed.FTable.get();
    if (ed.FTable->Active()) ed.FTable->First();
  };
}

// ---- CSV export ----------------------------------------------------------------------------------------------------

std::string TRapportJournaux::ExporterCSV() {
  TEditionJournaux& ed = FEdition;
  // Walks the table the report prints from, once, comparing each row with the journal, year and
  // month of the one before. The cursor ends past the last row; the report goes back to the first
  // by itself.
  TMemTable& t = *ed.FTable;
  TQRExportCSV csv(0);
  csv.AjouterLigne({"Edition Journaux"});
  csv.AjouterLigne({"Jour", "Pièce", "Libellé de l'écriture", "Compte", "Intitulé", "Débit", "Crédit"});
  // The carried-forward total of a journal at its first block: its months before the period start.
  auto reportInitial = [&](const std::string& Jnl, Currency& D, Currency& C) {
    D = C = Currency();
    TMemTable& rep = *ed.FReport;
    for (rep.First(); !rep.Eof(); rep.Next()) {
      if (Trim(rep.FieldByName("JNL_CODE").AsString()) != Jnl) continue;
      // Same month rule as the printed page header, so both outputs start from the same carry.
      if (EncodeDate(rep.FieldByName("ECR_ANNEE").AsInteger(), rep.FieldByName("ECR_MOIS").AsInteger(), 1) > ed.Debut()) continue;
      D += rep.FieldByName("LE_DEB_PIV").AsCurrency(), C += rep.FieldByName("LE_CRE_PIV").AsCurrency();
    }
  };
  Currency reportD, reportC, moisD, moisC;
  int32_t moisBloc = 0;
  auto totaux = [&] {
    const std::string libelles[3] = {"Total Cumulé", LibelleTotalMois(moisBloc, ed.Debut(), ed.Fin()), "Total Général"};
    const Currency v[3][2] = {{reportD + moisD, reportC + moisC}, {moisD, moisC}, {reportD + moisD, reportC + moisC}};
    for (int i = 0; i < 3; ++i) csv.AjouterLigne({"", "", "", "", libelles[i], CurrToStr(v[i][0]), CurrToStr(v[i][1])});
    // The month joins the carry only after its totals are written. A carry of 1000 and a month of
    // 250 give 1250, 250 and 1250, then "Report : " shows 1250 at the next month.
    reportD += moisD, reportC += moisC;
    moisD = moisC = Currency();
  };
  auto bloc = [&](const TRangee& l) {
    csv.AjouterLigne({"", "", "", l.Jnl, NomMoisJournaux(l.Mois) + " " + std::to_string(l.Annee)});
    // Remembered for totaux, which runs when the cursor is already on the following block.
    moisBloc = l.Mois;
  };
  std::string jnl;
  int32_t annee = 0, mois = 0;
  bool premier = true, centraTitre = false;
  for (t.First(); !t.Eof(); t.Next()) {
    const TRangee l = LireRangee(t);
    if (premier) {
      reportInitial(l.Jnl, reportD, reportC);
      bloc(l);
      premier = false;
    } else if (l.Jnl != jnl) {
      // The finished journal's totals must be written first, since reportInitial overwrites the
      // carry they use.
      totaux();
      reportInitial(l.Jnl, reportD, reportC);
      bloc(l);
      centraTitre = false;
    } else if (l.Annee != annee || l.Mois != mois) {
      totaux();
      bloc(l);
      csv.AjouterLigne({"", "", "", "", "Report : ", CurrToStr(reportD), CurrToStr(reportC)});
      centraTitre = false;
    }
    jnl = l.Jnl, annee = l.Annee, mois = l.Mois;
    if (l.Centralise()) {
      // The title is written once per block; a change of month or journal clears the flag.
      if (!centraTitre) csv.AjouterLigne({"", "", "", "***** Centralisation *****"});
      centraTitre = true;
      csv.AjouterLigne({"", "", "", Trim(l.Compte), l.CptLib, TQRExportCSV::MontantDeuxDecimales(l.Debit), TQRExportCSV::MontantDeuxDecimales(l.Credit)});
      if (ed.Centralisation == 2) moisD += l.Debit, moisC += l.Credit;
    } else {
      // Analytic accounts keep their leading '#' here, unlike on paper, and their amounts are
      // listed without entering the month's total.
      csv.AjouterLigne({std::to_string(l.Jour), l.Piece, LibelleEcriture(l), Trim(l.Compte), l.CptLib, TQRExportCSV::MontantDeuxDecimales(l.Debit),
                        TQRExportCSV::MontantDeuxDecimales(l.Credit)});
      if (!l.Analytique()) moisD += l.Debit, moisC += l.Credit;
    }
  }
  // Closes the last block, which no following row does. An empty table produces just the two
  // heading lines.
  if (!premier) totaux();
  std::string titre = FRapport->ReportTitle;
  // The title becomes the file name, where a slash from a date would not be accepted: 01/01/2023
  // becomes 01-01-2023.
  for (char& c : titre)
    if (c == '/') c = '-';
  // An empty string tells the caller that the file could not be written; otherwise the path is
  // returned.
  if (!csv.EcrireFichier(titre)) return std::string();
  return TQRExportCSV::CheminFichier(titre);
}

// ---- Dot-matrix rewrite ----------------------------------------------------------------------------------------------

bool TEditionJournaux::ModifEditionJournaux() {
  try {
    const std::string dossier = KELChemin::GetCheminTempUtilisateur();
    // Binary mode leaves the line endings as they are, so the loop below can see and restore them
    // itself.
    std::ifstream entree(dossier + "/JMatSortie.txt", std::ios::binary);
    if (!entree) return false;
    std::ofstream sortie(dossier + "/JMatCorrige.txt", std::ios::binary | std::ios::trunc);
    if (!sortie) return false;
    // Champ counts the fields from 1. Debut asks for the field to start with one of the values;
    // otherwise finding a value anywhere in the field is enough.
    struct TRegle {
      int Champ;
      bool Debut;
      std::vector<std::string> Valeurs;
    };
    // The order matters, as the first rule that holds gives the tag: "Total Page :" also contains
    // "Total", and would take the tag of rule 3 if that one came first.
    const std::vector<std::pair<TRegle, int>> regles = {
        {{3, false, {"Page:"}}, 0},
        {{10, false, {"E", "F", "D", "L", "Y"}}, 1},
        {{1, false, {"Total Page :"}}, 2},
        {{1, false, {"Total"}}, 3},
        {{1, false, {"Dossier :"}}, 4},
        {{1, false, {"***** Centralisation *****"}}, 5},
        {{1, false, {"Report :"}}, 6},
        {{3, true, {"C", "F", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}}, 7}};
    // Returns field N of a line cut at semicolons: field 2 of "a;b;c" is "b". A line with too few
    // fields gives an empty string, which matches no rule.
    auto champ = [](const std::string& Ligne, int N) {
      size_t debut = 0;
      for (int i = 1; i < N; ++i) {
        const size_t p = Ligne.find(';', debut);
        if (p == std::string::npos) return std::string();
        debut = p + 1;
      }
      const size_t fin = Ligne.find(';', debut);
      return Ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    };
    // Tags given to the lines that follow a matched one (the page header's six, the totals' two).
    std::vector<std::string> suivantes;
    std::string ligne;
    while (std::getline(entree, ligne)) {
      // The carriage return is set aside so that it does not end up in the last field, then put
      // back on output.
      const bool cr = !ligne.empty() && ligne.back() == '\r';
      if (cr) ligne.pop_back();
      std::string tag;
      // A line with a waiting tag takes it whatever its content; the rules are not tried on it.
      if (!suivantes.empty()) {
        tag = suivantes.front();
        suivantes.erase(suivantes.begin());
      } else {
        for (const auto& [regle, numero] : regles) {
          const std::string f = champ(ligne, regle.Champ);
          bool tient = false;
          for (const std::string& v : regle.Valeurs) {
            const std::string valeur = Trim(v);
            if (regle.Debut ? f.rfind(valeur, 0) == 0 : f.find(valeur) != std::string::npos) tient = true;
          }
          if (!tient) continue;
          switch (numero) {
            case 0:
              tag = "#HDP#GRAS";
              suivantes = {Format("#SDL#S%d#GRAS", 0), Format("#SDL#S%d", 1), Format("#S%d", 2), Format("#SDL#S%d", 3),
                           Format("#S%d", 4), Format("#S%d", 5)};
              break;
            case 1: tag = "#DET#COL"; break;
            case 2: tag = Format("#S%d#GRAS", 7); break;
            case 3:
              tag = Format("#S%d#GRAS", 8);
              suivantes = {Format("#S%d#GRAS", 9), Format("#S%d#GRAS", 10)};
              break;
            case 4: tag = "#BDP"; break;
            case 5: tag = Format("#S%d", 11); break;
            case 6: tag = Format("#S%d", 13); break;
            default: tag = Format("#S%d", 12); break;
          }
          break;
        }
      }
      // A line matched by no rule is copied without a tag. A last line that had no line break
      // receives one.
      sortie << tag << ligne << (cr ? "\r\n" : "\n");
    }
    // Closed before the test, so that a failure while writing the remaining buffer also makes the
    // result false.
    sortie.close();
    return static_cast<bool>(sortie);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kel
