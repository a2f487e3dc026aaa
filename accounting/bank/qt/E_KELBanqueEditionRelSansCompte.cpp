// The print of statement lines without account and its choice window (see E_KELBanqueEditionRelSansCompte.h).
#include "accounting/bank/qt/E_KELBanqueEditionRelSansCompte.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "accounting/bank/qt/PlacementEditionBanque.h"

namespace kel {

namespace {

// Cuts the text to the width of its TMP_KELBANK_NON_AFFECT column, then quotes it. Each length
// passed in Construire must equal the TEXT size in the CREATE TABLE: a 60-character label goes
// into TMP_LI_LIB as its first 40.
std::string LitteralTemp(const std::string& T, size_t Longueur) { return EntreGuillemetsDoubles(T.substr(0, std::min(T.size(), Longueur))); }
// A zero date is stored as NULL, and Date() turns NULL back into 0, so "no date" survives the trip
// through the work table and the bands can test it with > 0.
std::string DateTemp(TDateTime D) { return D > 0 ? KELValSQLJet::Instance().LaDate(D) : std::string("NULL"); }
// An unlisted mark gives an empty text rather than an error. The longest word, "Automatique",
// fills the 11 characters of TMP_LI_NATURE exactly, so a longer one would need a wider column and
// a larger cut in the INSERT.
std::string NatureReleve(const std::string& Marque) {
  static const std::map<std::string, std::string> natures = {
      {"A", "Automatique"}, {"I", "Ignorée"}, {"M", "Modifiée"}, {"O", "Origine"}, {"S", "Saisie"}};
  const auto n = natures.find(Marque);
  return n == natures.end() ? std::string() : n->second;
}
// Zero prints as blank, so a line with only an expense leaves its "Recette" cell empty; a zero
// total is blank too.
std::string MontantEdition(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }

// Statement codes by lists of at most 200.
constexpr size_t CodesParListe = 200;

}  // namespace

// Builds the layout once, with no data open. The lambdas read the current row of FRequete at print
// time, so the same bands serve each later call of Construire.
TFormKELBanqueEditionRelSansCompte::TFormKELBanqueEditionRelSansCompte(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormKELBanqueEditionRelSansCompte");
  setWindowTitle("Edition des lignes de relevé sans compte");
  FRapport.Name = "QuickRepKELBanqueSansCompte";
  FRapport.ReportTitle = "Édition des lignes de relevés non affectées";
  // Each title's left edge and width are repeated by the detail expressions below and, for the two
  // amounts, by the footer totals ("Dépense" is 138 and 25 in all three). Move a column in each
  // place together.
  FDossier = &banque::EnteteBanque(FRapport, 30, 12, 22,
                                   {{"QRLabelDate", "Date", 2, 20, taGauche}, {"QRLabelPiece", "Pièce", 23, 20, taGauche},
                                    {"QRLabelLibelle", "Libellé", 44, 70, taGauche}, {"QRLabelNature", "Nature", 115, 22, taGauche},
                                    {"QRLabelDepense", "Dépense", 138, 25, taDroite}, {"QRLabelRecette", "Recette", 165, 25, taDroite}});

  auto& groupe = banque::GroupeCompteBanque(FRapport, 12, [this](const char* Nom) { return Champ(Nom); }, FCompte);
  FPeriode = &banque::LibelleBanque(groupe, "QRLabelPeriode", "", 2, 6, 90);
  FTransfert = &banque::LibelleBanque(groupe, "QRLabelTransfert", "", 100, 6, 88);
  // Runs before a group header prints: it zeroes the totals, then fills the captions from the row
  // on which the group opens. Without the reset, an account's total would include those of the
  // accounts printed before it.
  groupe.BeforePrint = [this](TQRCustomBand&, bool&) {
    TotalDepense = TotalRecette = Currency();
    FCompte->Caption = "Compte bancaire " + Champ("TMP_BQ_LIB") + " - " + Champ("TMP_BQ_ETAB") + " " + Champ("TMP_BQ_GUICHET") + " " +
                       Champ("TMP_BQ_COMPTE");
    FPeriode->Caption = "Date relevé " + DateToStr(Date("TMP_PERD")) + " au " + DateToStr(Date("TMP_PERF"));
    FTransfert->Caption = Date("TMP_TRANSFERT") > 0 ? "Date de transfert " + DateToStr(Date("TMP_TRANSFERT")) : std::string();
  };

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  banque::ExpressionBanque(detail, "QRExprDate", 2, 20, taGauche, [this] { return Date("TMP_LI_DATE") > 0 ? DateToStr(Date("TMP_LI_DATE")) : std::string(); });
  banque::ExpressionBanque(detail, "QRExprPiece", 23, 20, taGauche, [this] { return Champ("TMP_LI_PIECE"); });
  banque::ExpressionBanque(detail, "QRExprLibelle", 44, 70, taGauche, [this] { return Champ("TMP_LI_LIB"); });
  banque::ExpressionBanque(detail, "QRExprNature", 115, 22, taGauche, [this] { return Champ("TMP_LI_NATURE"); });
  banque::ExpressionBanque(detail, "QRExprDepense", 138, 25, taDroite, [this] { return MontantEdition(Montant("TMP_LI_DEBM")); });
  banque::ExpressionBanque(detail, "QRExprRecette", 165, 25, taDroite, [this] { return MontantEdition(Montant("TMP_LI_CREM")); });
  // The totals grow as the detail bands print, so they rely on this event running once per row.
  // Rows of 100 and 50 in expenses give 150 when the footer reads TotalDepense.
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    TotalDepense += Montant("TMP_LI_DEBM");
    TotalRecette += Montant("TMP_LI_CREM");
  };

  auto& bas = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandBasGroupe");
  bas.Height = 7;
  // Ties the footer to the account group, so that the totals print when the group closes, before
  // the next header sets them back to zero.
  groupe.FooterBand = &bas;
  banque::LibelleBanque(bas, "QRLabelTotal", "Total", 115, 1, 22).Font.Style = fsGras;
  FTotalD = &banque::LibelleBanque(bas, "QRLabelTotalD", "", 138, 1, 25, taDroite);
  FTotalR = &banque::LibelleBanque(bas, "QRLabelTotalR", "", 165, 1, 25, taDroite);
  bas.BeforePrint = [this](TQRCustomBand&, bool&) {
    FTotalD->Caption = MontantEdition(TotalDepense);
    FTotalR->Caption = MontantEdition(TotalRecette);
  };

  banque::PiedBanque(FRapport, *FDossier);
  DefinirQuickRep(FRapport);
}

TFormKELBanqueEditionRelSansCompte::~TFormKELBanqueEditionRelSansCompte() = default;

std::string TFormKELBanqueEditionRelSansCompte::Champ(const char* Nom) const {
  // The order of the tests matters: the pointer first, then the open state, then the end of the
  // rows, and the field last. With no query, a closed one, no current row or a NULL, the result is
  // empty. Montant and Date follow the same pattern with zero.
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return std::string();
  return FRequete->FieldByName(Nom).AsString();
}
Currency TFormKELBanqueEditionRelSansCompte::Montant(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return Currency();
  return FRequete->FieldByName(Nom).AsCurrency();
}
TDateTime TFormKELBanqueEditionRelSansCompte::Date(const char* Nom) const {
  if (!FRequete || !FRequete->Active() || FRequete->Eof() || FRequete->FieldByName(Nom).IsNull()) return 0;
  // Drops the time of day, which is the fraction of a TDateTime: 45000.75 becomes 45000.
  return std::floor(FRequete->FieldByName(Nom).AsDateTime());
}

// The report holds only a raw pointer to the query, so it is detached before the query is
// destroyed. Calling this again with nothing open does no harm.
void TFormKELBanqueEditionRelSansCompte::Fermer() {
  FRapport.DataSet = nullptr;
  FRequete.reset();
}

// Headers, bank names and lines are read through three different databases, so they are joined
// here in memory and written out flat, one work row per line with its header repeated. Returns
// false when no line was kept; FRequete and the report's DataSet are then null.
bool TFormKELBanqueEditionRelSansCompte::Construire(TDateTime Debut, TDateTime Fin, bool Transferes, bool SansIgnorees) {
  // The query of an earlier run reads the table about to be dropped, so it must be released first.
  Fermer();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_KELBANK_NON_AFFECT");
  // TMP_IDX is a COUNTER, numbered by the engine at each insert. It keeps the order of insertion,
  // which the final SELECT uses to settle equal dates.
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_KELBANK_NON_AFFECT (TMP_IDX COUNTER,   CABDOS_CODE TEXT (21), TMP_CODE INTEGER, "
                            "TMP_BQ_ETAB TEXT (5), TMP_BQ_GUICHET TEXT (5), TMP_BQ_COMPTE TEXT (11), TMP_BQ_LIB TEXT (50), TMP_PERD "
                            "DATETIME, TMP_PERF DATETIME, TMP_TRANSFERT DATETIME, TMP_LI_DATE DATETIME, TMP_LI_CPT TEXT (13), "
                            "TMP_LI_LIB TEXT (40), TMP_LI_PIECE TEXT (16), TMP_LI_DEBM DOUBLE, TMP_LI_CREM DOUBLE, TMP_LI_NATURE "
                            "TEXT (11) )");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX KELBANK_Index ON TMP_KELBANK_NON_AFFECT (TMP_BQ_ETAB, TMP_BQ_GUICHET, TMP_BQ_COMPTE, "
                            "TMP_LI_DATE)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_KELBANK_NON_AFFECT (TMP_IDX) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();

  struct TEntete {
    std::string CabDos, Ban, Gui, Cpt, Lib;
    TDateTime Perd = 0, Perf = 0, Transfert = 0;
  };
  // The map finds a header from a line's code; the vector beside it keeps the codes in reading
  // order, for cutting into IN lists.
  std::map<int32_t, TEntete> releves;
  std::vector<int32_t> codes;
  const KELValSQL& sql = KELValSQLJet::Instance();
  // A statement must lie wholly inside the period: for 01/01 to 31/03, one running from 15/03 to
  // 15/04 is left out. Transferes widens the choice to transferred statements as well; it does not
  // restrict it to them.
  auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                "SELECT KEL_CODE, CAB_CODE, DOS_CODE, KEL_PERD, KEL_PERF, KEL_TRANSFERT, KEL_BQCPT, KEL_BQBAN, KEL_BQGUI, "
                                "KEL_CODE_REPLICA FROM KEL_BANQUE WHERE ((KEL_PERD >= " +
                                    sql.LaDate(Debut) + ") AND (KEL_PERF <= " + sql.LaDate(Fin) + ") AND (CAB_CODE = " +
                                    sql.Texte(CodeCabinetEnCours()) + ") AND (DOS_CODE = " + sql.Texte(CodeDossierEnCours()) + ")" +
                                    (Transferes ? "" : " AND (KEL_TRANSFERT = 0)") + ")");
  const bool replique = CommunsRepliques();
  const auto texte = [](TKELQuery& R, const char* Nom) { return R.FieldByName(Nom).IsNull() ? std::string() : R.FieldByName(Nom).AsString(); };
  const auto date = [](TKELQuery& R, const char* Nom) { return R.FieldByName(Nom).IsNull() ? TDateTime(0) : std::floor(R.FieldByName(Nom).AsDateTime()); };
  for (q->First(); !q->Eof(); q->Next()) {
    int32_t code = q->FieldByName("KEL_CODE").AsInteger();
    const int32_t replica = q->FieldByName("KEL_CODE_REPLICA").IsNull() ? 0 : q->FieldByName("KEL_CODE_REPLICA").AsInteger();
    // With replicated common data, the lines are looked up under the replica code when there is
    // one. A statement coded 12 with replica 507 is searched as 507; a NULL or 0 replica keeps 12.
    // TMP_CODE receives the code chosen here.
    if (replique && replica >= 1) code = replica;
    TEntete e{texte(*q, "CAB_CODE") + texte(*q, "DOS_CODE"), texte(*q, "KEL_BQBAN"), texte(*q, "KEL_BQGUI"), texte(*q, "KEL_BQCPT"), "",
              date(*q, "KEL_PERD"), date(*q, "KEL_PERF"), date(*q, "KEL_TRANSFERT")};
    auto b = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_LIB FROM BANQUE WHERE BQE_ETAB = " + sql.Texte(e.Ban) + " AND BQE_GUICHET = " +
                                                     sql.Texte(e.Gui) + " AND BQE_CPT = " + sql.Texte(e.Cpt));
    b->First();
    // An account absent from BANQUE keeps an empty name, and its statement still takes part.
    if (!b->Eof()) e.Lib = texte(*b, "BQE_LIB");
    // If two statements end up with the same code, the first header wins and the code is listed
    // once, so its lines are not read twice.
    if (releves.emplace(code, e).second) codes.push_back(code);
  }
  q.reset();
  int lignes = 0;
  // 450 codes make three queries, of 200, 200 and 50. With no code at all the loop does not run
  // and the result is false.
  for (size_t debut = 0; debut < codes.size(); debut += CodesParListe) {
    std::string liste;
    for (size_t i = debut; i < std::min(codes.size(), debut + CodesParListe); ++i) liste += (i > debut ? "," : "") + std::to_string(codes[i]);
    // KEL_LI_LOT and KEL_LI_ORDRE order the lines only within one batch. That order reaches the
    // print through TMP_IDX, for lines of the same account and date.
    auto l = KELBdd::CreerRequete("DB_D_COMPTA",
                                  "SELECT KEL_LI_DATM, KEL_LI_LIBM, KEL_LI_PIEM, KEL_LI_DEB, KEL_LI_CRE, KEL_LI_CPT, KEL_LI_NATM, KEL_CODE FROM "
                                  "KEL_BANQUE_LIGNE WHERE ((KEL_CODE IN (" +
                                      liste + ")) AND (KEL_LI_CPT = '') AND ((KEL_LI_CREM <> 0) OR (KEL_LI_DEBM <> 0))) " +
                                      (SansIgnorees ? "AND KEL_LI_NATM <> 'I' " : "") + "ORDER BY KEL_LI_LOT, KEL_LI_ORDRE");
    for (l->First(); !l->Eof(); l->Next()) {
      const auto r = releves.find(l->FieldByName("KEL_CODE").AsInteger());
      if (r == releves.end()) continue;
      const TEntete& e = r->second;
      const auto montant = [&](const char* Nom) { return l->FieldByName(Nom).IsNull() ? Currency() : l->FieldByName(Nom).AsCurrency(); };
      KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_KELBANK_NON_AFFECT (CABDOS_CODE, TMP_CODE, TMP_BQ_ETAB, TMP_BQ_GUICHET, TMP_BQ_COMPTE, "
                                "TMP_BQ_LIB, TMP_PERD, TMP_PERF, TMP_TRANSFERT, TMP_LI_DATE, TMP_LI_CPT, TMP_LI_LIB, TMP_LI_PIECE, "
                                "TMP_LI_DEBM, TMP_LI_CREM, TMP_LI_NATURE) VALUES (" +
                                    LitteralTemp(e.CabDos, 21) + ", " + std::to_string(r->first) + ", " + LitteralTemp(e.Ban, 5) + ", " +
                                    LitteralTemp(e.Gui, 5) + ", " + LitteralTemp(e.Cpt, 11) + ", " + LitteralTemp(e.Lib, 50) + ", " +
                                    DateTemp(e.Perd) + ", " + DateTemp(e.Perf) + ", " + DateTemp(e.Transfert) + ", " +
                                    DateTemp(date(*l, "KEL_LI_DATM")) + ", \"\", " + LitteralTemp(texte(*l, "KEL_LI_LIBM"), 40) + ", " +
                                    LitteralTemp(texte(*l, "KEL_LI_PIEM"), 16) + ", " + KELValSQL::Monnaie(montant("KEL_LI_DEB")) +
                                    ", " + KELValSQL::Monnaie(montant("KEL_LI_CRE")) + ", " +
                                    LitteralTemp(NatureReleve(texte(*l, "KEL_LI_NATM")), 11) + ")");
      ++lignes;
    }
  }
  // Stops before opening a query, leaving the edition in the closed state that Fermer set at the
  // start.
  if (lignes == 0) return false;
  // The account columns come first so that the rows of one account are contiguous, as a group with
  // a single header and footer needs. Dates follow, then the insertion order.
  FRequete = KELBdd::CreerRequete(temp, "SELECT * FROM TMP_KELBANK_NON_AFFECT ORDER BY TMP_BQ_ETAB, TMP_BQ_GUICHET, TMP_BQ_COMPTE, "
                                        "TMP_LI_DATE, TMP_IDX");
  FRequete->First();
  // FRequete keeps ownership; the report only borrows the pointer, until Fermer.
  FRapport.DataSet = FRequete.get();
  return true;
}

TFormKELBanqueChoixEditionNonAffecte::TFormKELBanqueChoixEditionNonAffecte(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueChoixEditionNonAffecte");
  setWindowTitle("Edition des lignes de relevé sans comptes renseignés");
  CheckBoxPeriode = new QCheckBox("Période", this);
  MaskEditDebut = new QLineEdit(this);
  MaskEditFin = new QLineEdit(this);
  // The mask lets in digits only, but an incomplete or impossible date can still be typed;
  // Preparer rejects it.
  for (QLineEdit* e : {MaskEditDebut, MaskEditFin}) e->setInputMask("99/99/9999;_");
  CheckBoxTransferes = new QCheckBox("Chercher dans les relevés transférés", this);
  CheckBoxSansIgnorees = new QCheckBox("Sans les lignes ignorées", this);
  XPBitBtnApercu = new QPushButton("&Aperçu...", this);
  XPBitBtnApercu->setDefault(true);
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setText("&Imprimer");
  XPBitBtnFermer = new QPushButton("&Fermer", this);
  auto* g = new QGridLayout;
  g->addWidget(CheckBoxPeriode, 0, 0, 1, 4);
  g->addWidget(new QLabel("Début", this), 1, 0);
  g->addWidget(MaskEditDebut, 1, 1);
  g->addWidget(new QLabel("Fin", this), 1, 2);
  g->addWidget(MaskEditFin, 1, 3);
  g->addWidget(CheckBoxTransferes, 2, 0, 1, 4);
  g->addWidget(CheckBoxSansIgnorees, 3, 0, 1, 4);
  auto* b = new QHBoxLayout;
  b->addStretch();
  for (QPushButton* p : {XPBitBtnApercu, static_cast<QPushButton*>(BoutonImprimer), XPBitBtnFermer}) b->addWidget(p);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(b);
  // The clicked signal comes from the user's action and not from setChecked, which is why
  // showEvent calls CheckBoxPeriodeClick itself.
  connect(CheckBoxPeriode, &QCheckBox::clicked, this, [this] { CheckBoxPeriodeClick(); });
  connect(XPBitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  // Builds the rows just before printing and cancels it when Preparer refuses. On refusal the
  // edition is closed here; after a print, ApresImpression closes it.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    Imprimer = Preparer();
    if (!Imprimer) FEdition->Fermer();
  };
  BoutonImprimer->ApresImpression = [this](TBoutonImprimer&) { FEdition->Fermer(); };
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Keeps a plain pointer, without taking ownership. Preparer and Apercu use it untested, so a live
// edition must be set before the user previews or prints.
void TFormKELBanqueChoixEditionNonAffecte::SetEdition(TFormKELBanqueEditionRelSansCompte* Edition) {
  FEdition = Edition;
  BoutonImprimer->QuickReport = Edition != nullptr ? &Edition->Rapport() : nullptr;
}

// Each display starts again with all boxes unchecked and the dates of the financial year, whatever
// was chosen the time before.
void TFormKELBanqueChoixEditionNonAffecte::showEvent(QShowEvent* Event) {
  CheckBoxPeriode->setChecked(false);
  CheckBoxTransferes->setChecked(false);
  CheckBoxSansIgnorees->setChecked(false);
  CheckBoxPeriodeClick();
  TKELForm::showEvent(Event);
}

// Without the period box, the fields are locked and rewritten with the financial year's bounds, so
// Preparer can read them in both cases. Ticking it keeps those dates as a starting point for
// typing.
void TFormKELBanqueChoixEditionNonAffecte::CheckBoxPeriodeClick() {
  const bool periode = CheckBoxPeriode->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(MaskEditDebut), static_cast<QWidget*>(MaskEditFin)}) w->setEnabled(periode);
  if (periode) {
    MaskEditDebut->setFocus();
    return;
  }
  MaskEditDebut->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", DebutExercice())));
  MaskEditFin->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", FinExercice())));
}

// Shared by preview and print: checks the start date, then the end date, then builds the rows. It
// shows its own message for each refusal, so callers only test the result.
bool TFormKELBanqueChoixEditionNonAffecte::Preparer() {
  TDateTime debut = 0, fin = 0;
  if (!VerifDate(MaskEditDebut->text().toStdString()) || !TryStrToDate(MaskEditDebut->text().toStdString(), debut)) {
    AfficherMessage("La date de début saisie est incorrecte !", mtWarning, mbOKSeul);
    MaskEditDebut->setFocus();
    return false;
  }
  if (!VerifDate(MaskEditFin->text().toStdString()) || !TryStrToDate(MaskEditFin->text().toStdString(), fin)) {
    AfficherMessage("La date de fin saisie est incorrecte !", mtWarning, mbOKSeul);
    MaskEditFin->setFocus();
    return false;
  }
  bool lignes = false;
  TAttente attente("AttenteEdition");
  // The lambda writes to locals of this method by reference, and lignes is read straight after
  // Executer, so the work has to be finished when that call returns.
  attente.SurTraitement = [&](TAttente*) {
    lignes = FEdition->Construire(debut, fin, CheckBoxTransferes->isChecked(), CheckBoxSansIgnorees->isChecked());
  };
  attente.Executer();
  if (!lignes) {
    AfficherMessage("Aucune ligne de relevé sans compte à éditer !", mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

void TFormKELBanqueChoixEditionNonAffecte::Apercu() {
  if (Preparer()) FEdition->PrevisualiserModal();
  // Runs after a refusal as well as after a preview. The preview must be over by then, since this
  // takes away the query its pages read.
  FEdition->Fermer();
}

}  // namespace kel
