// The master sheet (see E_EditionBalance.h).
#include "accounting/balances/E_EditionBalance.h"

#include <utility>
#include <vector>

#include "accounting/balances/OutilsBalances.h"
#include "accounting/balances/OutilsEditionsBalances.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/DocumentRTF.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/U_KELLangue.h"
#include "reports/U_QRPlacement.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

using balances::Montant;
using balances::Texte;

// Prints a balance by cycle that compares period N with period N-1, with sub-totals by sub-class
// and by block. ExecuterBalanceFM builds TMP_BALFM and adds the review marks; Construire lays out
// the bands once, and AvantImpression opens the filtered query at each print. The band handlers
// share the running totals, the last row printed and the page-break flag, so their results depend
// on the order in which the report calls them. Amounts are summed as stored and converted only
// when a caption is written.
const char* const TableBalFM = "TMP_BALFM";

std::string LitFM(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// Columns of the amounts: balance N, balance N-1, difference, percentage.
constexpr double XMontantsFM[4] = {76, 106, 136, 162};
// Each column ends one unit before the next begins: 76 + 29 = 105 against 106, and 162 + 14 = 176
// against the reviewer column at 177. Positions and widths have to change together.
constexpr double LMontantsFM[4] = {29, 29, 25, 14};

// Empty elements are kept, so positions stay reliable: "A||B" gives "A", "" and "B". A text
// without separator gives one element, even when it is empty, and a final separator adds an empty
// last one.
std::vector<std::string> ElementsFM(const std::string& Texte, char Separateur) {
  std::vector<std::string> e;
  size_t debut = 0;
  for (;;) {
    const size_t fin = Texte.find(Separateur, debut);
    e.push_back(Texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) return e;
    debut = fin + 1;
  }
}

}  // namespace

// The part of a TMP_BALFM row that the bands print. One instance, FPrecedente, outlives the detail
// band so that the footers can still read the last account.
struct TFormEditionBalance::TLigne {
  std::string CYC_CODE, CYC_LIB, CPT_CODE, CPT_LIB, COL_CODE_REV, COL_CODE_SUP;
  Currency SOLDE_PER0, SOLDE_PER1;
};

TFormEditionBalance::TFormEditionBalance()
    : FRapport(std::make_unique<TQuickRep>()), FPrecedente(std::make_unique<TLigne>()) {
  Construire();
}

TFormEditionBalance::~TFormEditionBalance() = default;

std::string TFormEditionBalance::T(const std::string& Texte) const {
  return KELLangue::Traduire(ContexteTraduction, Texte, static_cast<uint8_t>(Langue));
}

// Converts a stored amount into the print currency when the exercise holding the start of its
// period used another one. Periode is 0 for N and 1 for N-1. A period without a start date leaves
// the amount unchanged, as there is no date to find a currency with.
Currency TFormEditionBalance::Converti(Currency Valeur, int Periode) const {
  const TDateTime debut = FPeriodeBalance[static_cast<size_t>(Periode)].Deb;
  if (debut != 0 && MonnaieExerciceDate(debut) != FMonnaieBalance) return ConvertirFrancEuro(FMonnaieBalance, Valeur, debut);
  return Valeur;
}

// Fills four consecutive labels: N, N-1, difference and percentage. Both amounts are converted
// before the subtraction, because the two periods may be in different currencies. With 1200 and
// 1000 after conversion, the third label shows a difference of 200.
void TFormEditionBalance::Montants(TQRLabel* const* Labels, Currency N, Currency NM1) const {
  N = Converti(N, 0);
  NM1 = Converti(NM1, 1);
  Labels[0]->Caption = balances::MontantSansZero(N);
  Labels[1]->Caption = balances::MontantSansZero(NM1);
  Labels[2]->Caption = balances::MontantSansZero(N - NM1);
  Labels[3]->Caption = balances::PourcentageEcart(N, NM1);
}

void TFormEditionBalance::ExecuterBalanceFM() {
  // The query of the last print reads TMP_BALFM, so it is released before the table is dropped and
  // rebuilt.
  FTable.reset();
  FRapport->DataSet = nullptr;
  KELBdd::DetruireTableTemp("DB_TEMP", TableBalFM);
  {
    TCreationTableBalArc creation;
    TFourchettes fourchettes;
    FourchettesParDefaut(fourchettes);
    creation.SetFourchettes(fourchettes);
    if (!FAnaNiv1.empty() || !FAnaNiv2.empty() || !FAnaNiv3.empty())
      creation.SetNiveauAnalytique(FAnaNiv1 + ";" + FAnaNiv2 + ";" + FAnaNiv3);
    creation.NomTable = TableBalFM;
    creation.SetPeriodes(FPeriodeBalance);
    creation.Langue = Langue;
    creation.Contexte = ContexteTraduction;
    creation.CollectifsG = FCollectifGnx;
    // Here a true FCollectifFrs asks for the detailed accounts and false folds them into their
    // collectives. CollectifFrsCyc in the balance by cycle has the contrary sense, so a value
    // cannot be passed from one to the other as it is.
    creation.CollectifsCF = !FCollectifFrs;
    creation.DetailCF = FCollectifFrs;
    creation.ExclureJnxODS = FExclureJnxSituInv;
    balances::TracerCreationTable("TFormEditionBalance.ExecuterBalanceFM", TableBalFM);
    balances::TTraceCoupee trace;
    creation.Executer();
  }
  TAttente donnees("AttenteChargementDonnees");
  donnees.SetTexte("Chargement des données...");
  donnees.SurTraitement = [this, &donnees](TAttente*) { ChargerMarques(donnees); };
  donnees.Executer();
}

// Has to run after the builder and before any filtered read, since Filtre may test BAL_REV and
// LireLigne reads the other added columns. The table is rebuilt by each run, so the columns are
// not there yet.
void TFormEditionBalance::ChargerMarques(TAttente& Attente) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (const char* colonne : {"BAL_REV TEXT(1)", "CYC_LIB TEXT(60)", "COL_CODE_REV TEXT(10)", "COL_CODE_SUP TEXT(10)"})
    KELBdd::ExecuterSQL(temp, std::string("ALTER TABLE ") + TableBalFM + " ADD COLUMN " + colonne);
  DataModuleBDDCommun().RafraichirDBTemp();
  balances::EcrireMarquesRevision(Attente, TableBalFM, FPeriodeBalance[0].Deb, false);
}

// Serves both the count and the print query, which keeps the number of rows announced equal to the
// number printed for the same options. A start of "#" lifts the cycle range, and FCycleFin is then
// not used.
std::string TFormEditionBalance::Filtre() const {
  std::vector<std::string> conditions;
  if (FCycleDebut != "#") conditions.push_back("CYC_CODE >= " + LitFM(FCycleDebut) + " AND CYC_CODE <= " + LitFM(FCycleFin));
  if (FCompteNonRevise) conditions.push_back("(BAL_REV = " + LitFM("N") + " OR BAL_REV = " + LitFM("-") + ")");
  if (FCompteSoldeFM == TSoldeNFM) conditions.push_back("SOLDE_PER0 <> 0");
  if (FCompteSoldeFM == TSoldeNN1FM) conditions.push_back("(SOLDE_PER0 <> 0 OR SOLDE_PER1 <> 0)");
  if (FExclureCompteNonMouv) conditions.push_back("(DEB_PER0 <> 0 OR CRE_PER0 <> 0)");
  std::string clause;
  for (const std::string& c : conditions) clause += (clause.empty() ? " WHERE " : " AND ") + c;
  return clause;
}

std::string TFormEditionBalance::Requete() const {
  // The report groups break whenever their expression changes from one row to the next. Sorting by
  // cycle first and by code last keeps the rows of a cycle, and the codes with the same beginning
  // in a category, next to each other.
  return std::string("SELECT * FROM ") + TableBalFM + Filtre() + " ORDER BY CYC_CODE, CPT_CATEG, CPT_CODE";
}

bool TFormEditionBalance::PreparerBalanceFM() {
  ExecuterBalanceFM();
  return NombreLignes() > 0;
}

// Counts with the print's filter, so a table full of rejected rows gives 0, as does a table that
// does not exist.
int32_t TFormEditionBalance::NombreLignes() const {
  if (!KELBdd::ExisteTable("DB_TEMP", TableBalFM)) return 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                      std::string("SELECT COUNT(*) AS NB FROM ") + TableBalFM + Filtre());
  TField* f = q->FindField("NB");
  return f == nullptr || f->IsNull() ? 0 : static_cast<int32_t>(f->AsFloat());
}

// Sets every option from one text split on "|". "A|C|TRUE||FALSE|TRUE" selects cycles A to C with
// the page break, without general collectives and with FCollectifFrs true; the fourth element is
// not used. Missing elements count as false, and only the exact text "TRUE" counts as true.
void TFormEditionBalance::PreparerCatalogue(const std::string& Parametre) {
  FCompteSoldeFM = TNonSoldeFM;
  FNoteCycle = false;
  FCompteNonRevise = false;
  FPeriodeBalance = {};
  // Period N stops at the revision date while N-1 covers its whole exercise, so the two columns
  // may span different lengths of time.
  FPeriodeBalance[0] = {DebutExercice(), DateRevision()};
  FPeriodeBalance[1] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  FAnaNiv1.clear(), FAnaNiv2.clear(), FAnaNiv3.clear();
  const std::vector<std::string> e = ElementsFM(Parametre, '|');
  // A cycle range needs two codes of exactly one character. "AB|C", "A" alone or an empty text all
  // fall back to "#", which prints every cycle.
  if (e.size() >= 2 && e[0].size() == 1 && e[1].size() == 1) {
    FCycleDebut = e[0];
    FCycleFin = e[1];
  } else {
    FCycleDebut = "#";
    FCycleFin.clear();
  }
  FMonnaieBalance = MonnaieDossier();
  FExclureJnxSituInv = false;
  FExclureCompteNonMouv = false;
  FSautPageCycle = e.size() > 2 && e[2] == "TRUE";
  FCollectifGnx = e.size() > 4 && e[4] == "TRUE";
  // Everything after the fifth separator, separators included.
  std::string reste;
  for (size_t i = 5; i < e.size(); ++i) reste += (i > 5 ? "|" : "") + e[i];
  // A surplus element makes the option false: "TRUE" followed by "X" is put back together as
  // "TRUE|X", which is not "TRUE".
  FCollectifFrs = reste == "TRUE";
  ExecuterBalanceFM();
}

void TFormEditionBalance::FermerTable() {
  // The report holds a plain pointer to the query owned by FTable, so it is detached before the
  // query is destroyed.
  FRapport->DataSet = nullptr;
  FTable.reset();
}

// Resets the row before reading, so a missing, closed or finished query gives empty texts and zero
// amounts instead of the values of an earlier row.
void TFormEditionBalance::LireLigne(TLigne& L) const {
  L = TLigne();
  if (!FTable || !FTable->Active() || FTable->Eof()) return;
  TKELQuery& t = *FTable;
  L.CYC_CODE = Texte(t, "CYC_CODE");
  L.CYC_LIB = Texte(t, "CYC_LIB");
  L.CPT_CODE = Texte(t, "CPT_CODE");
  L.CPT_LIB = Texte(t, "CPT_LIB");
  L.COL_CODE_REV = Texte(t, "COL_CODE_REV");
  L.COL_CODE_SUP = Texte(t, "COL_CODE_SUP");
  L.SOLDE_PER0 = Montant(t, "SOLDE_PER0");
  L.SOLDE_PER1 = Montant(t, "SOLDE_PER1");
}

// Runs once, from the constructor. The handlers keep references to labels and bands owned by the
// report, so none of these may be removed while the form lives. Captions that depend on the
// language or the period are left to AvantImpression.
void TFormEditionBalance::Construire() {
  TQuickRep& r = *FRapport;
  qr::RapportPagine(r, "QuickRepEditionBALANCE", "Edition de la balance par feuille maitresse", 8,
                    [this](TQuickRep&) { AvantImpression(); });

  // Page header: what the report is, then the column titles.
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 33;
  balances::Etiquette(e, "QRLabelDossier", 0, 0, 150, 4.5);
  TQRLabel& titre = balances::Etiquette(e, "QRLabelTitre", 0, 5, 190, 7, "", taCentre);
  titre.Font.Taille = 14, titre.Font.Style = fsGras;
  for (int k = 0; k < 3; ++k) balances::Etiquette(e, "QRLabelNiveau" + std::to_string(k + 1), 63.4 * k, 12.5, 63, 4.5);
  balances::Etiquette(e, "QRLabelProvisoire", 0, 17.5, 50, 4.5);
  balances::Etiquette(e, "QRLabelSolde", 50, 17.5, 90, 4.5, "", taCentre);
  balances::Etiquette(e, "QRLabelMonnaie", 130, 17.5, 60, 4.5, "", taDroite);
  struct TTitre {
    const char *Nom, *Texte;
    double X, L;
    TAlignementTexte A;
  };
  for (const TTitre& t : {TTitre{"QRLabelCompte", "N° Compte", 0, 21, taGauche}, {"QRLabelIntitule", "Intitulé", 21, 54, taGauche},
                          {"QRLabelSoldeN", "", XMontantsFM[0], LMontantsFM[0], taDroite},
                          {"QRLabelSoldeNM1", "", XMontantsFM[1], LMontantsFM[1], taDroite},
                          {"QRLabelEcart", "Ecart", XMontantsFM[2], LMontantsFM[2], taDroite},
                          {"QRLabelPourcent", "%", XMontantsFM[3], LMontantsFM[3], taDroite},
                          {"QRLabelRev", "Rév.", 177, 6.5, taCentre}, {"QRLabelSup", "Sup.", 183.5, 6.5, taCentre}}) {
    TQRLabel& l = balances::Etiquette(e, t.Nom, t.X, 23.5, t.L, 9, t.Texte, t.A);
    l.Font.Style = fsGras, l.WordWrap = true;
  }
  e.Ajouter<TQRShape>("QRShapeEntete").Shape = TQRShapeType::qrsHorLine;
  {
    // Finds the line just added as the last element of the band, so nothing may be added to the
    // header between the two statements.
    auto& s = static_cast<TQRShape&>(*e.Elements().back());
    s.Left = 0, s.Top = 32.5, s.Width = 190, s.Height = 0.3;
  }

  // Groups, outermost first: cycle, block (balance sheet or management), sub-class.
  auto& cycle = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCycle");
  cycle.Height = 6;
  cycle.Expression = [this] { return FTable ? Texte(*FTable, "CYC_CODE") : std::string(); };
  TQRLabel& cycleCode = balances::Etiquette(cycle, "QRLabelCycle", 0, 1, 20, 4.5);
  TQRLabel& cycleLib = balances::Etiquette(cycle, "QRLabelCycleLib", 21, 1, 80, 4.5);
  TQRLabel& val = balances::Etiquette(cycle, "QRLabelVal", 102, 1, 43, 4.5);
  TQRLabel& surv = balances::Etiquette(cycle, "QRLabelSurval", 146, 1, 44, 4.5, "", taDroite);
  for (TQRLabel* l : {&cycleCode, &cycleLib, &val, &surv}) l->Font.Style = fsGras, l->Font.Taille = 9;
  TQRChildBand& noteBande = r.AjouterEnfant(cycle, "QRChildBandNote");
  noteBande.Height = 5;
  auto& note = noteBande.Ajouter<TQRMemo>("QRRichTextNote");
  note.Left = 2, note.Top = 0.5, note.Width = 186, note.Height = 4, note.AutoStretch = true, note.Font.Taille = 8;
  cycle.BeforePrint = [this, &cycleCode, &cycleLib, &val, &surv, &noteBande, &note](TQRCustomBand&, bool&) {
    TLigne l;
    LireLigne(l);
    // A new cycle also starts a new block and a new sub-class, so the three pairs of totals
    // restart together.
    BAL_SOLDE_N = BAL_SOLDE_NM1 = TotClasseSldN = TotClasseSldNM1 = TotSClasseSldN = TotSClasseSldNM1 = Currency();
    cycleCode.Caption = T("Cycle ") + l.CYC_CODE;
    cycleLib.Caption = l.CYC_LIB;
    // When period N starts after the end of the current exercise, the marks and the note are read
    // from the columns of the next one, with the suffix "_NP1".
    const bool np1 = FinExercice() < FPeriodeBalance[0].Deb;
    const std::string s = np1 ? "_NP1" : "";
    val.Caption.clear();
    surv.Caption.clear();
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM CYCLE_VAL_SURV WHERE CYC_CODE = " + LitFM(l.CYC_CODE));
    if (!q->Eof()) {
      // Gives the code followed by its date, or nothing when there is no code, even if a date is
      // stored. A missing, null or zero date leaves the code alone with a trailing space.
      auto marque = [&](const std::string& Code, const std::string& Date) {
        const std::string c = Texte(*q, Code.c_str());
        TField* d = q->FindField(Date);
        const std::string date = d == nullptr || d->IsNull() || d->AsFloat() == 0 ? std::string() : DateToStr(d->AsDateTime());
        return c.empty() ? std::string() : c + " " + date;
      };
      // N and N+1 marks have their own codes but share one date each.
      const std::string v = marque("CYC_CODE_VAL" + s, "CYC_DATE_VAL");
      const std::string sv = marque("CYC_CODE_SURV" + s, "CYC_DATE_SURV");
      if (!v.empty()) val.Caption = T("Val. ") + v;
      if (!sv.empty()) surv.Caption = T("Surval. ") + sv;
    }
    note.Lines.clear();
    // The note is stored as RTF and only its visible text is printed, split into lines. Trailing
    // line feeds and spaces are removed first, so a note made only of these leaves Lines empty.
    if (FNoteCycle) {
      const std::string colonne = np1 ? "NOTE_CYCLE_NP1" : "NOTE_CYCLE_N";
      std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT " + colonne + " FROM NOTES_CYCLE WHERE CYC_CODE = " + LitFM(l.CYC_CODE));
      const std::string rtf = n->Eof() ? std::string() : Texte(*n, colonne.c_str());
      std::string texte = rtf.empty() ? std::string() : LireDocumentRTF(rtf).TexteVisible();
      while (!texte.empty() && (texte.back() == '\n' || texte.back() == ' ')) texte.pop_back();
      if (!texte.empty()) note.Lines = ElementsFM(texte, '\n');
    }
    // Set at each cycle in both directions, otherwise one cycle without a note would hide the
    // notes of those after it.
    noteBande.Enabled = !note.Lines.empty();
  };
  // If the balance-sheet block was the last of its cycle, the break it asked for is dropped once
  // the next cycle's heading has printed. The block header that follows would otherwise repeat the
  // heading on a new page.
  cycle.AfterPrint = [this](TQRCustomBand&, bool) { FSautDemande = false; };

  // The block's header prints only after a balance-sheet footer with the page break: the new page repeats the
  // cycle's heading.
  auto& bloc = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupBloc");
  bloc.Height = 6;
  bloc.Expression = [this] {
    const std::string c = FTable ? Texte(*FTable, "CPT_CODE") : std::string();
    return std::string(!c.empty() && c[0] > '5' ? "G" : "B");
  };
  TQRLabel& blocCode = balances::Etiquette(bloc, "QRLabelCycleSuite", 0, 1, 20, 4.5);
  TQRLabel& blocLib = balances::Etiquette(bloc, "QRLabelCycleLibSuite", 21, 1, 80, 4.5);
  for (TQRLabel* l : {&blocCode, &blocLib}) l->Font.Style = fsGras, l->Font.Taille = 9;
  bloc.BeforePrint = [this, &blocCode, &blocLib](TQRCustomBand& B, bool& Imprimer) {
    Imprimer = FSautDemande;
    // Assigned on every pass, not only when true, so that a page break made for one block does not
    // stay on for the later ones.
    B.ForceNewPage = FSautDemande;
    TLigne l;
    LireLigne(l);
    blocCode.Caption = T("Cycle ") + l.CYC_CODE;
    blocLib.Caption = l.CYC_LIB;
  };
  auto& sousClasse = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSousClasse");
  // The band has no height: it exists only to detect a change in the first two characters of the
  // code, "411000" giving "41", and to carry the sub-class footer.
  sousClasse.Height = 0;
  sousClasse.Expression = [this] { return FTable ? Texte(*FTable, "CPT_CODE").substr(0, 2) : std::string(); };

  // Account line.
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  TQRLabel& code = balances::Etiquette(d, "QRDBTextCPT_CODE", 0, 0.2, 21, 3.8);
  TQRLabel& lib = balances::Etiquette(d, "QRDBTextCPT_LIB", 21, 0.2, 54, 3.8);
  TQRLabel* montants[4];
  for (int k = 0; k < 4; ++k)
    montants[k] = &balances::Etiquette(d, "QRLabelMontant" + std::to_string(k), XMontantsFM[k], 0.2, LMontantsFM[k], 3.8, "", taDroite);
  TQRLabel& rev = balances::Etiquette(d, "QRDBTextCOL_CODE_REV", 177, 0.2, 6.5, 3.8, "", taCentre);
  TQRLabel& sup = balances::Etiquette(d, "QRDBTextCOL_CODE_SUP", 183.5, 0.2, 6.5, 3.8, "", taCentre);
  d.BeforePrint = [this, &code, &lib, montants, &rev, &sup](TQRCustomBand&, bool&) {
    // The row is read into FPrecedente because a footer prints when the query may already be on
    // the first row of the next group. Footers must take their codes from there or from
    // CodeSousClasse, not from the query.
    TLigne& l = *FPrecedente;
    LireLigne(l);
    code.Caption = l.CPT_CODE;
    lib.Caption = RendreInsecable(l.CPT_LIB);
    Montants(montants, l.SOLDE_PER0, l.SOLDE_PER1);
    rev.Caption = l.COL_CODE_REV;
    sup.Caption = l.COL_CODE_SUP;
    CodeSousClasse = l.CPT_CODE.substr(0, 2);
    // Every row feeds the cycle, block and sub-class totals at once, with amounts as stored.
    // Montants converts the sums, so converting here would do it twice.
    BAL_SOLDE_N += l.SOLDE_PER0, BAL_SOLDE_NM1 += l.SOLDE_PER1;
    TotClasseSldN += l.SOLDE_PER0, TotClasseSldNM1 += l.SOLDE_PER1;
    TotSClasseSldN += l.SOLDE_PER0, TotSClasseSldNM1 += l.SOLDE_PER1;
  };
  d.AfterPrint = [this](TQRCustomBand&, bool) { FSautDemande = false; };

  // Footers, innermost first: sub-class, block, cycle.
  auto pied = [&](const std::string& Nom, TQRGroup& Groupe) -> std::pair<TQRCustomBand*, std::vector<TQRLabel*>> {
    TQRCustomBand& b = r.AjouterBande(TQRBandType::rbGroupFooter, Nom);
    // Ties the footer to its group. The returned labels hold the title at index 0 and the four
    // amounts at 1 to 4, which is why the handlers pass the address of element 1 to Montants.
    Groupe.FooterBand = &b;
    b.Height = 5;
    std::vector<TQRLabel*> l{&balances::Etiquette(b, Nom + "Libelle", 21, 0.5, 54, 4)};
    for (int k = 0; k < 4; ++k)
      l.push_back(&balances::Etiquette(b, Nom + "Montant" + std::to_string(k), XMontantsFM[k], 0.5, LMontantsFM[k], 4, "", taDroite));
    for (TQRLabel* x : l) x->Font.Style = fsGras;
    return {&b, l};
  };
  auto [pSC, lSC] = pied("QRBandPiedSousClasse", sousClasse);
  pSC->BeforePrint = [this, lSC](TQRCustomBand&, bool&) {
    lSC[0]->Caption = T("Total sous-classe ") + CodeSousClasse;
    Montants(&lSC[1], TotSClasseSldN, TotSClasseSldNM1);
  };
  // Cleared after the footer rather than before the next group, so sub-class 41 starts from zero
  // after 40 within the same cycle. The flag telling whether the band printed is ignored, as the
  // totals must restart in both cases.
  pSC->AfterPrint = [this](TQRCustomBand&, bool) { TotSClasseSldN = TotSClasseSldNM1 = Currency(); };
  auto [pB, lB] = pied("QRBandPiedBloc", bloc);
  pB->BeforePrint = [this, lB](TQRCustomBand&, bool&) {
    lB[0]->Caption = FPrecedente->CPT_CODE < "6" ? T("Total Bilan") : T("Total Gestion");
    Montants(&lB[1], TotClasseSldN, TotClasseSldNM1);
  };
  pB->AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    TotClasseSldN = TotClasseSldNM1 = Currency();
    // Only asks for the break; the next header to print decides. A block header in the same cycle
    // moves to a new page, while a new cycle heading cancels the request.
    if (Imprimee && FSautPageCycle && FPrecedente->CPT_CODE < "6") FSautDemande = true;
  };
  auto [pC, lC] = pied("QRBandPiedCycle", cycle);
  pC->Height = 7;
  // Does not clear the cycle totals afterwards: the heading of the next cycle does that in its own
  // handler.
  pC->BeforePrint = [this, lC](TQRCustomBand&, bool&) {
    lC[0]->Caption = T("Total Cycle ") + FPrecedente->CYC_CODE + " " + FPrecedente->CYC_LIB;
    Montants(&lC[1], BAL_SOLDE_N, BAL_SOLDE_NM1);
  };
  // The cycle title is longer than the others, so it starts at the left edge and takes the 75
  // units before the first amount at 76.
  lC[0]->Left = 0, lC[0]->Width = 75;

  balances::AjouterPiedDePage(r);
}

// Prepares each print from the current options without rebuilding TMP_BALFM. If the table does not
// exist, the report is left without a data set. Totals, the kept row and the break flag are
// cleared because a previous print leaves its last values in them.
void TFormEditionBalance::AvantImpression() {
  FTable.reset();
  FRapport->DataSet = nullptr;
  if (KELBdd::ExisteTable("DB_TEMP", TableBalFM)) {
    FTable = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Requete());
    FTable->First();
    FRapport->DataSet = FTable.get();
  }
  BAL_SOLDE_N = BAL_SOLDE_NM1 = TotSClasseSldN = TotSClasseSldNM1 = TotClasseSldN = TotClasseSldNM1 = Currency();
  CodeSousClasse.clear();
  FSautDemande = false;
  *FPrecedente = TLigne();

  TQRCustomBand& e = *FRapport->Bande(TQRBandType::rbPageHeader);
  // Labels are found by the names given in Construire and used without a test, so a name changed
  // there must be changed here too.
  auto label = [&e](const char* Nom) -> TQRLabel& { return static_cast<TQRLabel&>(*e.Trouver(Nom)); };
  label("QRLabelDossier").Caption = balances::LigneDossier();
  const bool analytique = !FAnaNiv1.empty() || !FAnaNiv2.empty() || !FAnaNiv3.empty();
  label("QRLabelTitre").Caption = T(analytique ? "Feuille Maîtresse Analytique" : "Feuille Maîtresse");
  const std::string sections[3] = {FAnaNiv1, FAnaNiv2, FAnaNiv3};
  for (int k = 0; k < 3; ++k)
    label(("QRLabelNiveau" + std::to_string(k + 1)).c_str()).Caption =
        analytique && !sections[k].empty() ? T("Niveau " + std::to_string(k + 1) + " ") + sections[k] : std::string();
  const TPeriode& n = FPeriodeBalance[0];
  const balances::TTraduire t = [this](const std::string& Texte) { return T(Texte); };
  label("QRLabelMonnaie").Caption = balances::LigneMonnaie(n.Deb, FMonnaieBalance, t);
  label("QRLabelSolde").Caption = FCompteSoldeFM == TSoldeNFM     ? T("Sans les comptes soldés sur N")
                                  : FCompteSoldeFM == TSoldeNN1FM ? T("Sans les comptes soldés sur N et N-1")
                                                                  : std::string();
  label("QRLabelProvisoire").Caption = balances::LigneProvisoire(n.Fin, "Edition provisoire", t);
  TPeriode nm1 = FPeriodeBalance[1];
  // Without an end date for N-1, the column title shows period N moved back one year. This is a
  // local copy: FPeriodeBalance keeps its empty period, and the amounts are not affected.
  if (nm1.Fin == 0) nm1 = {DatePlusNAnnee(-1, n.Deb), DatePlusNAnnee(-1, n.Fin)};
  label("QRLabelSoldeN").Caption = T("Sld du ") + DateToStr(n.Deb) + T(" au ") + DateToStr(n.Fin);
  label("QRLabelSoldeNM1").Caption = T("Sld du ") + DateToStr(nm1.Deb) + T(" au ") + DateToStr(nm1.Fin);
  // Column titles are translated again at each print, because Langue can change after Construire
  // has placed the French texts.
  for (const auto& [nom, texte] : {std::pair{"QRLabelCompte", "N° Compte"}, {"QRLabelIntitule", "Intitulé"},
                                    {"QRLabelEcart", "Ecart"}, {"QRLabelRev", "Rév."}, {"QRLabelSup", "Sup."}})
    label(nom).Caption = T(texte);
}

TFormEditionBalance& FormEditionBalance() { return balances::FormeUnique<TFormEditionBalance>(); }

}  // namespace kel
