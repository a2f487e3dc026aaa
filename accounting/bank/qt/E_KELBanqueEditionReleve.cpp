// The bank statement print (see E_KELBanqueEditionReleve.h).
#include "accounting/bank/qt/E_KELBanqueEditionReleve.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "accounting/bank/D_KELBank.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PiedDateHeurePage.h"
#include "accounting/bank/qt/PlacementEditionBanque.h"

namespace kel {

namespace {

// Prints one bank statement as a report: AfficherFeuille copies its operations into a work table
// and opens a query on it, and the bands built by the constructor read that query through Champ
// and Montant. The period, the account and the bank's two balances are set as captions before
// printing, while the totals and the computed balance build up as the detail band passes over the
// rows. The report's BeforePrint resets this running state, so the same report can be laid out
// again with the same figures. The summary band then compares the computed balance with the
// bank's.
TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// Drops the sign, because the column an amount stands in tells its direction: -12.5 and 12.5 give
// the same text, with two decimals.
std::string TexteMontant(Currency C) {
  if (C < Currency()) C = -C;
  return FloatToStrFixe(C.EnDouble(), 2);
}

// Column places, in millimetres.
constexpr double XDate = 2, XLibelle = 26, XDepense = 128, XRecette = 160, LMontant = 28;

}  // namespace

// Builds the bands once and reads no data. The label pointers kept in members point into the bands
// of FRapport, and AfficherFeuille or the BeforePrint handlers refill their captions, which lets
// one form serve several statements in turn.
TFormKELBanqueEditionReleve::TFormKELBanqueEditionReleve(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormKELBanqueEditionReleve");
  setWindowTitle("Impression du relevé bancaire");
  FRapport.Name = "QuickRepRel";
  FRapport.ReportTitle = "Relevé bancaire";
  // Stays false until AfficherFeuille has found a statement and switches it on.
  FRapport.PrintIfEmpty = false;


  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 42;
  auto& titre = banque::LibelleBanque(entete, "QRLabelTitre", "Relevé bancaire", 50, 2, 90, taCentre);
  titre.Font.Taille = 14;
  titre.Font.Style = fsGras;
  FPeriode = &banque::LibelleBanque(entete, "QRLabelPeriode", "", 50, 10, 90, taCentre);
  FCompte = &banque::LibelleBanque(entete, "QRLabelCompte", "", 50, 16, 90, taCentre);
  FDossier = &banque::LibelleBanque(entete, "QRLabelDossier", "", 0, 22, 190);
  // The headings take their left edges from the same constants as the detail expressions and the
  // summary labels, so moving a column means changing the constant and not one of its users.
  for (const auto& [nom, texte, gauche, largeur, alignement] :
       {std::tuple{"QRLabelDate", "Date", XDate, 22.0, taGauche}, std::tuple{"QRLabelOperations", "Opérations", XLibelle, 100.0, taGauche},
        std::tuple{"QRLabelDepenses", "Dépenses", XDepense, LMontant, taDroite},
        std::tuple{"QRLabelRecettes", "Recettes", XRecette, LMontant, taDroite}})
    banque::LibelleBanque(entete, nom, texte, gauche, 29, largeur, alignement).Font.Style = fsGras;
  banque::LibelleBanque(entete, "QRLabelSoldeInitial", "Solde Initial", XLibelle, 36, 60).Font.Style = fsGras;
  FSoldeInitialD = &banque::LibelleBanque(entete, "QRLabelSoldeInitialD", "", XDepense, 36, LMontant, taDroite);
  FSoldeInitialR = &banque::LibelleBanque(entete, "QRLabelSoldeInitialR", "", XRecette, 36, LMontant, taDroite);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  // A line without a usable date is stored with a NULL LI_DATE and gives an empty cell here.
  banque::ExpressionBanque(detail, "QRExprDate", XDate, 22, taGauche, [this] {
    if (!FRequete || FRequete->Eof() || FRequete->FieldByName("LI_DATE").IsNull()) return std::string();
    return DateToStr(FRequete->FieldByName("LI_DATE").AsDateTime());
  });
  banque::ExpressionBanque(detail, "QRExprLibelle", XLibelle, 100, taGauche, [this] { return Champ("LI_LIB"); });
  // A zero amount leaves its cell blank, so a plain operation shows a figure under expenses or
  // under receipts and not a 0.00 beside it.
  banque::ExpressionBanque(detail, "QRExprDepense", XDepense, LMontant, taDroite,
       [this] { return Montant("MT_DEPENSE") == Currency() ? std::string() : TexteMontant(Montant("MT_DEPENSE")); });
  banque::ExpressionBanque(detail, "QRExprRecette", XRecette, LMontant, taDroite,
       [this] { return Montant("MT_RECETTE") == Currency() ? std::string() : TexteMontant(Montant("MT_RECETTE")); });
  // Runs once for a printed row and carries the balance forward from the initial one: starting at
  // 100.00, a receipt of 50.00 and an expense of 30.00 leave SoldeReel at 120.00. The summary band
  // depends on this having run for the rows before it.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    const Currency depense = Montant("MT_DEPENSE"), recette = Montant("MT_RECETTE");
    if (depense == Currency()) TotalR += recette;
    if (recette == Currency()) TotalD += depense;
    SoldeReel = SoldeReel + recette - depense;
  };

  FSynthese = &FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTot");
  FSynthese->Height = 27;
  banque::LibelleBanque(*FSynthese, "QRLabelTotal", "Total", XLibelle, 2, 60).Font.Style = fsGras;
  FTotalD = &banque::LibelleBanque(*FSynthese, "QRLabelTotalD", "", XDepense, 2, LMontant, taDroite);
  FTotalR = &banque::LibelleBanque(*FSynthese, "QRLabelTotalR", "", XRecette, 2, LMontant, taDroite);
  banque::LibelleBanque(*FSynthese, "QRLabelSoldeFinal", "Solde Final", XLibelle, 8, 60).Font.Style = fsGras;
  FSoldeFinalD = &banque::LibelleBanque(*FSynthese, "QRLabelSoldeFinalD", "", XDepense, 8, LMontant, taDroite);
  FSoldeFinalR = &banque::LibelleBanque(*FSynthese, "QRLabelSoldeFinalR", "", XRecette, 8, LMontant, taDroite);
  banque::LibelleBanque(*FSynthese, "QRLabelSoldeCalcule", "Solde Calculé", XLibelle, 14, 60).Font.Style = fsGras;
  FSoldeCalculeD = &banque::LibelleBanque(*FSynthese, "QRLabelSoldeCalculeD", "", XDepense, 14, LMontant, taDroite);
  FSoldeCalculeR = &banque::LibelleBanque(*FSynthese, "QRLabelSoldeCalculeR", "", XRecette, 14, LMontant, taDroite);
  FEcart = &banque::LibelleBanque(*FSynthese, "QRLabelEcart", "Ecart", XLibelle, 20, 60);
  FEcart->Font.Style = fsGras;
  FEcartD = &banque::LibelleBanque(*FSynthese, "QRLabelEcartD", "", XDepense, 20, LMontant, taDroite);
  FEcartR = &banque::LibelleBanque(*FSynthese, "QRLabelEcartR", "", XRecette, 20, LMontant, taDroite);
  FTrait1 = &FSynthese->Ajouter<TQRShape>("QRShapeTrait1");
  FTrait2 = &FSynthese->Ajouter<TQRShape>("QRShapeTrait2");
  for (TQRShape* t : {FTrait1, FTrait2}) t->Shape = TQRShapeType::qrsVertLine, t->Width = 1;
  FTrait1->Left = XDepense - 2;
  FTrait2->Left = XRecette - 2;
  // Evaluated when the rows are done, since SoldeReel, TotalD and TotalR are complete only then.
  // Setting these captions in AfficherFeuille would show the figures of the previous layout.
  FSynthese->BeforePrint = [this](TQRCustomBand&, bool&) {
    PlacerSolde(SoldeReel, *FSoldeCalculeD, *FSoldeCalculeR);
    const bool ecart = SoldeReel != SoldeBanque;
    for (TQRLabel* l : {FEcart, FEcartD, FEcartR}) l->Enabled = ecart;
    // The difference is the bank's balance minus the computed one: a bank balance of 100.00
    // against 80.00 computed shows 20.00 under receipts, the reverse shows 20.00 under expenses.
    if (ecart) PlacerSolde(SoldeBanque - SoldeReel, *FEcartD, *FEcartR);
    // The difference line sits at 20 mm, so the band is cut to 20 when that line is disabled. The
    // two vertical rules take their height from the band and must be sized after this.
    FSynthese->Height = ecart ? 27 : 20;
    FTotalD->Caption = TotalD > Currency() ? TexteMontant(TotalD) : std::string();
    FTotalR->Caption = TotalR > Currency() ? TexteMontant(TotalR) : std::string();
    for (TQRShape* t : {FTrait1, FTrait2}) t->Height = FSynthese->Height;
  };

  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBandBasPage");
  pied.Height = 8;
  FCabinet = &banque::LibelleBanque(pied, "QRLabelCabinet", "", 0, 2, 80);
  pied.BeforePrint = [this](TQRCustomBand&, bool&) { FCabinet->Caption = RaisonSocialeCabinet(); };
  PlacerDateHeurePage(pied, 90, 160, "");

  // Restarts the running figures at each layout of the report. Without it a second pass over the
  // same rows would add them to the totals of the first, and SoldeReel would start from the last
  // balance instead of the initial one.
  FRapport.BeforePrint = [this](TQuickRep&) {
    TotalD = TotalR = Currency();
    SoldeReel = SoldeD;
    FDossier->Caption = this->AfficherRS ? Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()) : std::string();
  };
  DefinirQuickRep(FRapport);
}

TFormKELBanqueEditionReleve::~TFormKELBanqueEditionReleve() = default;

// Tolerates a missing or closed query, the end of the rows and a NULL field, and gives an empty
// text for them, so a band can be evaluated when there is no current row.
std::string TFormKELBanqueEditionReleve::Champ(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return std::string();
  return FRequete->FieldByName(Nom).AsString();
}

// Same guards as Champ, with zero as the fallback. Zero is also what blanks an amount cell, so a
// NULL amount prints as nothing.
Currency TFormKELBanqueEditionReleve::Montant(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return Currency();
  return FRequete->FieldByName(Nom).AsCurrency();
}

// Fills one label and empties the other, so that no caption of an earlier statement remains. A
// balance of exactly zero goes under expenses as 0.00.
void TFormKELBanqueEditionReleve::PlacerSolde(Currency Solde, TQRLabel& Depense, TQRLabel& Recette) {
  Recette.Caption = Solde > Currency() ? TexteMontant(Solde) : std::string();
  Depense.Caption = Solde > Currency() ? std::string() : TexteMontant(Solde);
}

// Closes the previous query, rebuilds the work table, fills it from the lines or the memo of the
// statement, then reopens the query and hands it to the report. With Previsu false it stops there,
// which is how a caller prepares the report for a print of its own.
bool TFormKELBanqueEditionReleve::AfficherFeuille(int32_t id, bool Previsu, bool AfficherRS_) {
  AfficherRS = AfficherRS_;
  // The old query reads TMP_BQ_LIGNE, so it is released before the table is dropped, and the
  // report must let go of its raw pointer to it as well.
  FRequete.reset();
  FRapport.DataSet = nullptr;
  FAImprimer = false;
  TKELDataBase& temp = BaseTemp();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_BQ_LIGNE");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_BQ_LIGNE (LI_CODE COUNTER, LI_DATE DATETIME, LI_LIB TEXT(50), MT_DEPENSE DOUBLE, "
                            "MT_RECETTE DOUBLE);");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_BQ_LIGNE (LI_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX DateKey ON TMP_BQ_LIGNE (LI_DATE,LI_CODE)");
  DataModuleBDDCommun().RafraichirDBTemp();

  // The work table's statements are literals: that engine takes no parameters on a table made by statement.
  const auto ajouter = [&temp](TDateTime Date, const std::string& Libelle, Currency Depense, Currency Recette) {
    // A date of 0 stands for "no date" and becomes NULL. The label is cut to 50 to fit LI_LIB
    // TEXT(50), then quoted, because the values are written into the statement itself.
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_BQ_LIGNE (LI_DATE, LI_LIB, MT_DEPENSE, MT_RECETTE) VALUES (" +
                                  (Date > 0 ? KELValSQLJet::Instance().LaDate(Date) : std::string("NULL")) + ", " +
                                  EntreGuillemetsDoubles(Libelle.substr(0, std::min<size_t>(Libelle.size(), 50))) + ", " +
                                  KELValSQL::Monnaie(Depense) + ", " + KELValSQL::Monnaie(Recette) + ")");
  };
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "SELECT DOS_CODE, KEL_BQCPT, KEL_TRANSFERT, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU, KEL_BQBAN, "
                                "KEL_BQGUI, KEL_CODE_REPLICA FROM KEL_BANQUE WHERE KEL_CODE=:CODE",
                                false);
  q->ParamByName("CODE").SetAsInteger(id);
  q->Open();
  q->First();
  if (!q->Eof()) {
    const auto texte = [&q](const char* Nom) { return q->FieldByName(Nom).IsNull() ? std::string() : q->FieldByName(Nom).AsString(); };
    const auto date = [&q](const char* Nom) { return q->FieldByName(Nom).IsNull() ? TDateTime(0) : std::floor(q->FieldByName(Nom).AsDateTime()); };
    const auto montant = [&q](const char* Nom) { return q->FieldByName(Nom).IsNull() ? Currency() : q->FieldByName(Nom).AsCurrency(); };
    const bool transfere = date("KEL_TRANSFERT") > 0;
    // The lines of a transferred statement are read below through DB_D_COMPTA, while the statement
    // itself comes from DB_C_COMPTA. The return leaves the report with no data set and FAImprimer
    // false.
    if (transfere && Trim(texte("DOS_CODE")) != Trim(CodeDossierEnCours())) {
      KelMessageDlg::Afficher("L' édition d'un relevé transféré n'est disponible que sur le dossier en cours !", mtWarning, mbOKSeul);
      return false;
    }
    FPeriode->Caption = "Du " + DateToStr(date("KEL_PERD")) + " Au " + DateToStr(date("KEL_PERF"));
    FCompte->Caption = "Compte n° " + texte("KEL_BQBAN") + " " + texte("KEL_BQGUI") + " " + texte("KEL_BQCPT");
    SoldeD = montant("KEL_SLDD");
    SoldeBanque = montant("KEL_SLDF");
    CodeDossier = texte("DOS_CODE");
    PlacerSolde(SoldeD, *FSoldeInitialD, *FSoldeInitialR);
    PlacerSolde(SoldeBanque, *FSoldeFinalD, *FSoldeFinalR);
    if (transfere) {
      // With replicated common data, the lines may be filed under the code kept in
      // KEL_CODE_REPLICA. A NULL or zero code falls back to the statement's own.
      const int32_t replica = CommunsRepliques() && !q->FieldByName("KEL_CODE_REPLICA").IsNull() ? q->FieldByName("KEL_CODE_REPLICA").AsInteger() : 0;
      auto l = KELBdd::CreerRequete("DB_D_COMPTA",
                                    "SELECT KEL_LI_LIB, KEL_LI_DAT, KEL_LI_DEB, KEL_LI_CRE FROM KEL_BANQUE_LIGNE WHERE (KEL_CODE = :CODE) AND "
                                    "((KEL_LI_NAT = :O) OR (KEL_LI_NAT = :I) OR (KEL_LI_NAT = :P))",
                                    false);
      l->ParamByName("CODE").SetAsInteger(replica > 0 ? replica : id);
      l->ParamByName("O").SetAsString("O");
      l->ParamByName("I").SetAsString("I");
      l->ParamByName("P").SetAsString("P");
      l->Open();
      for (l->First(); !l->Eof(); l->Next()) {
        // floor removes the time of day, so lines of one day tie on LI_DATE and are then ordered
        // by LI_CODE, the order in which they were inserted.
        ajouter(l->FieldByName("KEL_LI_DAT").IsNull() ? 0 : std::floor(l->FieldByName("KEL_LI_DAT").AsDateTime()),
                l->FieldByName("KEL_LI_LIB").IsNull() ? std::string() : l->FieldByName("KEL_LI_LIB").AsString(),
                l->FieldByName("KEL_LI_DEB").IsNull() ? Currency() : l->FieldByName("KEL_LI_DEB").AsCurrency(),
                l->FieldByName("KEL_LI_CRE").IsNull() ? Currency() : l->FieldByName("KEL_LI_CRE").AsCurrency());
      }
    } else {
      for (const std::string& ligne : LignesMemo(StringReplace(texte("KEL_CONTENU"), "#", "_", rfReplaceAll))) {
        if (Trim(ligne).empty()) continue;
        std::vector<std::string> champs;
        size_t debut = 0;
        // Splits on semicolons and keeps empty fields, because the fields are found by position:
        // "a;;b" gives "a", "" and "b". The last field is pushed before the loop leaves.
        for (size_t p = ligne.find(';'); ; p = ligne.find(';', debut)) {
          champs.push_back(ligne.substr(debut, p == std::string::npos ? std::string::npos : p - debut));
          if (p == std::string::npos) break;
          debut = p + 1;
        }
        // Fields 1, 3, 7 and 8 are read below, so a short line is padded to nine fields with empty
        // texts. A longer line keeps its extra fields.
        champs.resize(std::max<size_t>(champs.size(), 9));
        TDateTime d = 0;
        const std::string jjmmaa = Trim(champs[1]);
        // Reads day, month and two-digit year: "150324" gives 15 March 2024. A text under six
        // characters or an impossible date leaves d at 0, and the line is stored without a date.
        if (jjmmaa.size() >= 6 && !TryEncodeDate(2000 + std::atoi(jjmmaa.substr(4, 2).c_str()), std::atoi(jjmmaa.substr(2, 2).c_str()),
                                                 std::atoi(jjmmaa.substr(0, 2).c_str()), d))
          d = 0;
        Currency debit, credit;
        // An amount that can't be read counts as zero, so the line still prints with its date and
        // label.
        if (!TryStrToCurr(Trim(champs[7]), debit)) debit = Currency();
        if (!TryStrToCurr(Trim(champs[8]), credit)) credit = Currency();
        ajouter(d, Trim(champs[3]), debit, credit);
      }
    }
    // Set as soon as the statement exists, even if it has no operation: its balances are worth a
    // page, and PrintIfEmpty takes this value below.
    FAImprimer = true;
  }
  // Opened after the inserts. LI_CODE as second key keeps the source order among lines of the same
  // date.
  FRequete = KELBdd::CreerRequete(temp, "SELECT LI_DATE, LI_LIB, MT_DEPENSE, MT_RECETTE FROM TMP_BQ_LIGNE ORDER BY LI_DATE, LI_CODE");
  FRapport.DataSet = FRequete.get();
  FRapport.PrintIfEmpty = FAImprimer;
  if (Previsu) {
    if (FAImprimer) {
      FRequete->First();
      PrevisualiserModal();
    } else {
      KelMessageDlg::Afficher("Aucune information à éditer", mtWarning, mbOKSeul);
    }
  }
  return FAImprimer;
}

}  // namespace kel
