// The split of a return line by VAT code and its entries (see F_SaisieHT.h).
#include "vat/qt/F_SaisieHT.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/DrapeauLeve.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/common/OutilsTVA.h"
#include "vat/settings/SaisieHT.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Splits one line of the VAT return by VAT code and lets the user enter an amount for each.
// TFormSaisieHT copies the matching rows of TMP_SAISIE_HT into the memory table FLignes; a post or
// a delete made there by the user is written to the database at once, and the total is then read
// from it again. The hidden CLE_ fields tie a memory row to its database row. TFormDetailEcrTVA,
// opened from a row, lists the entries behind it and the sum that leads to its result. Reference
// and ColDed have to be set before ShowModal, as the showEvent methods read them.
TFormSaisieHT* FormSaisieHT = nullptr;
TFormDetailEcrTVA* FormDetailEcrTVA = nullptr;

namespace {

TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }

std::string SansCentimes(Currency Montant) { return KELFormater::Nombre(Montant, ktcMonnetaireSansCts); }
std::string AvecCentimes(Currency Montant) { return KELFormater::Nombre(Montant, ktcMonnetaire); }

// The key the return computation gives a row of TMP_SAISIE_HT, as the row was read.
std::string CleLigne(TMemTable& T) {
  // The values come from the CLE_ fields and not from REF or REF_REPART, which AvantPost may have
  // changed since the row was read.
  const auto texte = [&T](const char* Champ) { return KELValSQLJet::Instance().Texte(T.FieldByName(Champ).AsString()); };
  // In the database a missing REF_REPART can be NULL or an empty text, and both arrive here as an
  // empty text. The clause accepts the two forms, because a plain comparison does not match NULL.
  const std::string repart = T.FieldByName("CLE_REPART").AsString();
  return "(REF = " + texte("CLE_REF") + ") AND (TVA_CODE = " + texte("CLE_TVA") + ") AND (" +
         (repart.empty() ? std::string("(REF_REPART IS NULL) OR (REF_REPART = \"\")") : "REF_REPART = " + texte("CLE_REPART")) +
         ")";
}

QLabel* Libelle(QWidget* Parent, const char* Nom) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  return l;
}

}  // namespace

// ---- Entries behind a line ---------------------------------------------------------------------------------------

TFormDetailEcrTVA::TFormDetailEcrTVA(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormDetailEcrTVA");
  // The condition is never true: the three queries give the grids something to be linked to until
  // showEvent sets their real SQL.
  FC1 = KELBdd::CreerRequete(BaseTemp(), "SELECT LIBELLE, DEBIT FROM TMP_DETAIL_GEN_TVA WHERE 1 = 0", false);
  FA = KELBdd::CreerRequete(BaseTemp(), "SELECT DATE_ECR, PIECE, CPT_CODE, LIBELLE, DEBIT, CREDIT FROM TMP_DETAIL_GEN_TVA WHERE 1 = 0",
                            false);
  FC2 = KELBdd::CreerRequete(BaseTemp(), "SELECT LIBELLE, DEBIT FROM TMP_DETAIL_GEN_TVA WHERE 1 = 0", false);
  FSourceC1.SetDataSet(FC1.get());
  FSourceA.SetDataSet(FA.get());
  FSourceC2.SetDataSet(FC2.get());
  // The grid keeps the address of Source, which is why it comes by reference and has to be a
  // member of the window.
  auto grille = [this](const char* Nom, TDataSource& Source, std::vector<TColumn> Colonnes) {
    auto* g = new TDBGrid(this);
    g->setObjectName(Nom);
    g->Columns() = std::move(Colonnes);
    g->SetOptions(dgTitles | dgIndicator);
    g->SetDataSource(&Source);
    return g;
  };
  GrilleC1 = grille("GrilleC1", FSourceC1, {{"LIBELLE", "Libellé"}, {"DEBIT", "Montant HT"}});
  GrilleA = grille("GrilleA", FSourceA, {{"DATE_ECR", "Date"}, {"PIECE", "Piece"}, {"CPT_CODE", "Compte"},
                                         {"LIBELLE", "Libellé"}, {"DEBIT", "Débit"}, {"CREDIT", "Crédit"}});
  GrilleC2 = grille("GrilleC2", FSourceC2, {{"LIBELLE", "Libellé"}, {"DEBIT", "Montant HT"}});
  LabelTitreA = Libelle(this, "LabelTitreA");
  LabelC1 = Libelle(this, "LabelC1");
  LabelDebit = Libelle(this, "LabelDebit");
  LabelCredit = Libelle(this, "LabelCredit");
  LabelA = Libelle(this, "LabelA");
  LabelC2 = Libelle(this, "LabelC2");
  PanelTotaux = new QWidget(this);
  PanelTotaux->setObjectName("PanelTotaux");
  LabelCumulA = Libelle(PanelTotaux, "LabelCumulA");
  LabelB = Libelle(PanelTotaux, "LabelB");
  LabelC = Libelle(PanelTotaux, "LabelC");
  LabelResultat = Libelle(PanelTotaux, "LabelResultat");
  auto* totaux = new QGridLayout(PanelTotaux);
  int n = 0;
  for (const auto& [texte, label] : {std::pair{"Cumul Compta. (A)", LabelCumulA}, std::pair{"Déja décl. (B)", LabelB},
                                     std::pair{"Ajust. (C)=(C1 + C2)", LabelC}, std::pair{"(A) - (B) + (C)", LabelResultat}}) {
    totaux->addWidget(new QLabel(QString::fromUtf8(texte), PanelTotaux), n, 0);
    // The text and its figure share row n; the count moves on after the second one.
    totaux->addWidget(label, n++, 1);
  }
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel(QString::fromUtf8("Exercice précédent (C1)"), this));
  principal->addWidget(GrilleC1);
  principal->addWidget(LabelC1);
  principal->addWidget(LabelTitreA);
  principal->addWidget(GrilleA, 2);
  auto* totA = new QHBoxLayout;
  totA->addWidget(LabelDebit);
  totA->addWidget(LabelCredit);
  totA->addWidget(LabelA);
  principal->addLayout(totA);
  principal->addWidget(new QLabel("Corrections fin de mois (C2)", this));
  principal->addWidget(GrilleC2);
  principal->addWidget(LabelC2);
  principal->addWidget(PanelTotaux);
  principal->addWidget(BitBtnFermer, 0, Qt::AlignRight);
  resize(760, 620);
  ApresCreation();
}

TFormDetailEcrTVA::~TFormDetailEcrTVA() {
  // The grids are child widgets and outlive the queries and sources, which are members. They let
  // go of them here, before those are destroyed.
  for (TDBGrid* g : {GrilleC1, GrilleA, GrilleC2}) g->SetDataSource(nullptr);
}

int TFormDetailEcrTVA::ShowModal() { return ExecuterModal(*this); }

// Rebuilds everything from Reference, TVACode, ColDed and DejaDecl, so one window can serve
// several rows in turn.
void TFormDetailEcrTVA::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  setWindowTitle(QString::fromUtf8("Détail des écritures pour") + " \"" + Q8(TVACode.empty() ? Reference : TVACode) + "\"");
  // The totals set the entries against DejaDecl, the amount of a single code. Without a code the
  // panel is hidden and the title names the reference instead.
  PanelTotaux->setVisible(!TVACode.empty());
  Executer([this] {
    const TTypeTVA type = TypeTVADossier();
    const std::string clause = ClauseDetailEcrituresTVA(Reference, TVACode, type);
    // These two account codes mark adjustment rows. With PIECE "D" they go to the first grid (C1),
    // with "F" to the last (C2), and the middle grid takes the rows that do not bear them.
    const std::string pseudo = "(CPT_CODE = \"***CORRECTION\" OR CPT_CODE = \"***DUS\")";
    const std::string ordre = " ORDER BY CPT_CODE DESC, DATE_ECR";
    // Closed before its SQL is replaced, since on a later showing the query is still open on the
    // earlier row's result.
    FC1->Close();
    FC1->SetSQL("SELECT LIBELLE, DEBIT FROM TMP_DETAIL_GEN_TVA WHERE " + clause + " AND " + pseudo + " AND PIECE = \"D\"" + ordre);
    FC1->Open();
    FA->Close();
    FA->SetSQL("SELECT DATE_ECR, PIECE, CPT_CODE, LIBELLE, DEBIT, CREDIT FROM TMP_DETAIL_GEN_TVA WHERE " + clause +
               " AND NOT " + pseudo + ordre);
    FA->Open();
    FC2->Close();
    FC2->SetSQL("SELECT LIBELLE, DEBIT FROM TMP_DETAIL_GEN_TVA WHERE " + clause + " AND " + pseudo + " AND PIECE = \"F\"" + ordre);
    FC2->Open();
    // The totals are not summed from the grids: they come from a calculation of their own, given
    // the same reference, code and type as the clause above.
    const TDetailEcrituresTVA d = CalculerDetailEcrituresTVA(BaseTemp(), Reference, TVACode, type);
    LabelC1->setText(Q8(AvecCentimes(d.C1)));
    LabelDebit->setText(Q8(AvecCentimes(d.Debit)));
    LabelCredit->setText(Q8(AvecCentimes(d.Credit)));
    LabelA->setText(Q8("CA (+) " + AvecCentimes(d.A)));
    LabelC2->setText(Q8(AvecCentimes(d.C2)));
    LabelCumulA->setText(Q8(AvecCentimes(d.A)));
    const bool collectee = ColDed == TColDed::cdCollectee;
    LabelTitreA->setText(QString::fromUtf8(collectee ? "Chiffre d'affaires ou Montant de TVA (A)"
                                                     : "Chiffre d'affaires ou Achat (A)"));
    LabelB->setText(Q8(SansCentimes(DejaDecl)));
    // C1 and C2 are added before rounding: 10.40 + 10.40 shows 21, whereas rounding each one first
    // would give 20.
    LabelC->setText(Q8(SansCentimes(Currency::DepuisEntier(KELFormater::Arrondi(d.C1 + d.C2)))));
    LabelResultat->setText(Q8(SansCentimes(d.Resultat(DejaDecl))));
    // On the deductible side the figure (A) alone remains in the panel.
    for (QLabel* l : {LabelB, LabelC, LabelResultat}) l->setVisible(collectee);
  });
}

// ---- The split by code ---------------------------------------------------------------------------------------------

TFormSaisieHT::TFormSaisieHT(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieHT");
  // CLE_REF / CLE_REPART: the row's key in the working table as read (empty CLE_TVA: a row not written yet).
  for (const auto& [nom, type] : {std::pair{"CLE_REF", ftString}, std::pair{"CLE_REPART", ftString},
                                  std::pair{"CLE_TVA", ftString}, std::pair{"REF", ftString}, std::pair{"REF_REPART", ftString},
                                  std::pair{"TVA_CODE", ftString}, std::pair{"TAUX", ftFloat}, std::pair{"MT_COMPTA", ftFloat},
                                  std::pair{"MT_ANTERIEUR", ftFloat}, std::pair{"MT_REGUL", ftFloat},
                                  std::pair{"MT_CALC", ftFloat}, std::pair{"MT_SAISIE", ftInteger},
                                  std::pair{"DATE_TAUX", ftDateTime}})
    FLignes.FieldDefs().Add(nom, type, type == ftString ? 16 : 0);
  FLignes.BeforePost = [this](TMemTable&) {
    // FChargement marks the posts made by the code itself, in Charger and at the end of Ecrire.
    // Without this test, loading a row would check it as if it had been typed.
    if (!FChargement) AvantPost();
  };
  FLignes.AfterPost = [this](TMemTable&) {
    // Without this test, the post that ends Ecrire would call Ecrire again without end, and
    // loading would write back each row just read.
    if (FChargement) return;
    // Has to come before the total, which is read from the database and not from FLignes.
    Ecrire();
    CalculerTotal();
  };
  FLignes.BeforeDelete = [](TMemTable& T) {
    // Done before the delete, while the key fields of the row can still be read. An empty CLE_TVA
    // means the row was never written, so there is nothing to remove from the database.
    if (!T.FieldByName("CLE_TVA").AsString().empty()) KELBdd::ExecuterSQL(BaseTemp(), "DELETE FROM TMP_SAISIE_HT WHERE " + CleLigne(T));
  };
  FLignes.AfterDelete = [this](TMemTable&) { CalculerTotal(); };
  DBGridSaisie = new TDBGrid(this);
  DBGridSaisie->setObjectName("DBGridSaisie");
  // The order counts: eventFilter takes column 0 for the code, and ChoisirCode moves to column 6,
  // the amount to enter.
  DBGridSaisie->Columns() = {{"TVA_CODE", "Code TVA"},          {"TAUX", "Taux"},
                             {"MT_COMPTA", "Cumul Compta. (A)"}, {"MT_ANTERIEUR", "Déjà déclaré (B)"},
                             {"MT_REGUL", "Ajustements (C)"},    {"MT_CALC", "(A) - (B) + (C)"},
                             {"MT_SAISIE", "HT saisi"}};
  FSource.SetDataSet(&FLignes);
  DBGridSaisie->SetDataSource(&FSource);
  DBGridSaisie->installEventFilter(this);
  LabelTotal = Libelle(this, "LabelTotal");
  BitBtnValider = new QPushButton("Valider (+)", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnSupprimer = new QPushButton("&Suppr ligne...", this);
  BitBtnSupprimer->setObjectName("BitBtnSupprimer");
  BitBtnDetail = new QPushButton(QString::fromUtf8("&Détail..."), this);
  BitBtnDetail->setObjectName("BitBtnDetail");
  BitBtnAjouter = new QPushButton("&Ajout ligne...", this);
  BitBtnAjouter->setObjectName("BitBtnAjouter");
  // In a dialog, Enter presses an auto-default button that has the focus; here it must not add or
  // delete a line or open the detail.
  for (QPushButton* b : {BitBtnSupprimer, BitBtnDetail, BitBtnAjouter}) b->setAutoDefault(false);
  connect(BitBtnValider, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // A new line left without a code is dropped, because AvantPost would refuse it and the
      // window could not be left: reject() comes through here too. If another post is refused, the
      // exception skips done() and the window stays open.
      if (FLignes.State() == dsInsert && FLignes.FieldByName("TVA_CODE").AsString().empty()) FLignes.Cancel();
      if (FLignes.State() == dsEdit || FLignes.State() == dsInsert) FLignes.Post();
      done(mrOk);
    });
  });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerLigne(); }); });
  connect(BitBtnDetail, &QPushButton::clicked, this, [this] { Executer([this] { Detailler(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { AjouterLigne(); }); });
  auto* total = new QHBoxLayout;
  total->addStretch();
  total->addWidget(new QLabel("Total", this));
  total->addWidget(LabelTotal);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnSupprimer, BitBtnDetail}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnValider);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(DBGridSaisie, 1);
  principal->addLayout(total);
  auto* note = new QLabel(QString::fromUtf8("Note : le montant calculé de chaque ligne de TVA est arrondi. Résultat = "
                                            "Arrondi(A) - B + Arrondi(C)"),
                          this);
  note->setWordWrap(true);
  principal->addWidget(note);
  principal->addLayout(boutons);
  resize(760, 420);
  AjouterDataSource(FSource);
  ApresCreation();
}

// The grid is a child widget, destroyed after FSource and FLignes, so it is detached first.
TFormSaisieHT::~TFormSaisieHT() { DBGridSaisie->SetDataSource(nullptr); }

int TFormSaisieHT::ShowModal() { return ExecuterModal(*this); }

// Escape and the closing of the window lead here. Posted rows are already in the database, so
// leaving goes through the same last post as the button instead of cancelling.
void TFormSaisieHT::reject() { BitBtnValider->click(); }

void TFormSaisieHT::showEvent(QShowEvent* Event) {
  setWindowTitle(Q8(Format("Saisie par code TVA (Ligne %s)", Reference)));
  const bool collectee = ColDed == TColDed::cdCollectee;
  for (TColumn& c : DBGridSaisie->Columns()) {
    if (c.FieldName == "MT_SAISIE") c.Titre = collectee ? "HT saisi" : "TVA saisie";
    if (c.FieldName == "TAUX") c.Visible = collectee;
  }
  DBGridSaisie->AppliquerColonnes();
  // Computed here because Charger, called further down, selects its rows with it.
  FFiltre = FiltreSaisieHT(Reference, ColDed, TypeTVADossier());
  TFicheBDD::showEvent(Event);
  Executer([this] {
    Charger();
    // With no row to show, the window opens on a new line. If no code is given to it, the Valider
    // button drops it.
    if (FLignes.IsEmpty()) AjouterLigne();
    DBGridSaisie->setFocus();
    CalculerTotal();
  });
}

// Fills FLignes from the rows that match FFiltre, counting on the close and reopen to drop those
// of an earlier showing.
void TFormSaisieHT::Charger() {
  if (FLignes.Active()) FLignes.Close();
  FLignes.Open();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseTemp(), "SELECT CODE, REF, REF_REPART, TVA_CODE, MT_COMPTA, MT_ANTERIEUR, MT_REGUL, MT_CALC, MT_SAISIE, TAUX, "
                  "DATE_TAUX FROM TMP_SAISIE_HT WHERE " + FFiltre + " ORDER BY REF, TVA_CODE, REF_REPART");
  {
    // The inner block limits the flag to the copy: the posts below are neither checked nor written
    // back, while those of the user, later, are.
    const TDrapeauLeve chargement(FChargement);
    for (q->First(); !q->Eof(); q->Next()) {
      FLignes.Append();
      for (const char* nom : {"REF", "REF_REPART", "TVA_CODE", "MT_COMPTA", "MT_ANTERIEUR", "MT_REGUL", "MT_CALC",
                              "MT_SAISIE", "TAUX", "DATE_TAUX"}) {
        const TField& source = q->FieldByName(nom);
        TField& f = FLignes.FieldByName(nom);
        // A null stays null and does not become 0: SupprimerLigne tells an added row from a
        // calculated one by its null MT_CALC.
        if (source.IsNull()) f.Clear();
        else if (f.DataType() == ftString) f.SetAsString(source.AsString());
        else if (f.DataType() == ftDateTime) f.SetAsDateTime(source.AsDateTime());
        else if (f.DataType() == ftInteger) f.SetAsInteger(source.AsInteger());
        else f.SetAsFloat(source.AsFloat());
      }
      // The key is kept apart as it was read. AvantPost sets REF again at each post by the user,
      // and the UPDATE still has to find the row under its earlier value.
      FLignes.FieldByName("CLE_REF").SetAsString(q->FieldByName("REF").AsString());
      FLignes.FieldByName("CLE_REPART").SetAsString(q->FieldByName("REF_REPART").AsString());
      FLignes.FieldByName("CLE_TVA").SetAsString(q->FieldByName("TVA_CODE").AsString());
      FLignes.Post();
    }
  }
  FLignes.First();
}

// Writes the current row, by INSERT while CLE_TVA is empty and by UPDATE afterwards. The UPDATE
// touches the amount and the two references; the code, the rate and its date stay as they were
// inserted.
void TFormSaisieHT::Ecrire() {
  const TField& date = FLignes.FieldByName("DATE_TAUX");
  // The day alone counts: 45000.75 is written as day 45000. A null date and day 0 both become
  // NULL.
  const std::string dateSql = date.IsNull() || std::floor(date.AsDateTime()) == 0
                                  ? std::string("NULL")
                                  : KELValSQLJet::Instance().LaDate(std::floor(date.AsDateTime()));
  const TField& saisie = FLignes.FieldByName("MT_SAISIE");
  // An amount left blank is stored as NULL, which keeps it apart from a 0 that was typed.
  const std::string saisieSql = saisie.IsNull() ? std::string("NULL") : std::to_string(saisie.AsInteger());
  const TField& taux = FLignes.FieldByName("TAUX");
  const std::string tauxSql = KELValSQL::Monnaie(taux.IsNull() ? Currency() : Currency::DepuisDouble(taux.AsFloat()));
  const auto texte = [this](const char* Champ) { return KELValSQLJet::Instance().Texte(FLignes.FieldByName(Champ).AsString()); };
  const bool nouvelle = FLignes.FieldByName("CLE_TVA").AsString().empty();
  // An added row gets a NULL MT_CALC, and this is what lets SupprimerLigne delete it later, even
  // after the window has been loaded again.
  if (nouvelle)
    KELBdd::ExecuterSQL(BaseTemp(), "INSERT INTO TMP_SAISIE_HT (REF, REF_REPART, TVA_CODE, MT_CALC, MT_SAISIE, MT_ANTERIEUR, "
                                    "MT_COMPTA, MT_REGUL, DATE_TAUX, TAUX) VALUES (" + texte("REF") + ", " +
                                    texte("REF_REPART") + ", " + texte("TVA_CODE") + ", NULL, " + saisieSql +
                                    ", 0, 0, 0, " + dateSql + ", " + tauxSql + ")");
  else
    KELBdd::ExecuterSQL(BaseTemp(), "UPDATE TMP_SAISIE_HT SET MT_SAISIE = " + saisieSql + ", REF = " + texte("REF") +
                                        ", REF_REPART = " + texte("REF_REPART") + " WHERE " + CleLigne(FLignes));
  // The row's key is now what it was written with.
  FChargement = true;
  // This second edit and post refresh just the key fields, under the flag so that AfterPost does
  // not come back here. With CLE_TVA filled, the next post of the row makes an UPDATE and not a
  // second INSERT.
  FLignes.Edit();
  FLignes.FieldByName("CLE_REF").SetAsString(FLignes.FieldByName("REF").AsString());
  FLignes.FieldByName("CLE_REPART").SetAsString(FLignes.FieldByName("REF_REPART").AsString());
  FLignes.FieldByName("CLE_TVA").SetAsString(FLignes.FieldByName("TVA_CODE").AsString());
  FLignes.Post();
  FChargement = false;
}

void TFormSaisieHT::CalculerTotal() {
  // The sum is asked of the database, so a line still being typed does not count until it is
  // posted.
  FTotal = TotalSaisieHT(BaseTemp(), Reference, ColDed, TypeTVADossier());
  LabelTotal->setText(Q8(SansCentimes(FTotal)));
}

// Checks the row and completes its references before a post by the user. A refusal shows its
// message, then throws EAbort with no text of its own; the post is given up and Ecrire is not
// reached.
void TFormSaisieHT::AvantPost() {
  TMemTable& t = FLignes;
  const std::string code = t.FieldByName("TVA_CODE").AsString();
  const auto refuser = [](const char* Message) {
    KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    throw EAbort("");
  };
  // Tested before the existence of the code, so that an empty one gets a message of its own.
  if (t.State() == dsInsert && code.empty()) refuser("Vous devez saisir un code de TVA !");
  if (!ExisteCodeTVA(code)) refuser("Ce code TVA n'existe pas !");
  const TField& date = t.FieldByName("DATE_TAUX");
  // The same code may stand twice with two rate dates, so the test takes both. It is kept to new
  // lines, as an existing row would find itself.
  if (t.State() == dsInsert &&
      CodeSaisieHTExiste(BaseTemp(), Reference, code, date.IsNull() ? 0 : std::floor(date.AsDateTime())))
    refuser("Ce code TVA a déjà été saisi !");
  // Set at each post, since ChoisirCode empties both references. REF_REPART is filled just for the
  // lines that LigneSaisieParRepartition designates; for the others it keeps what it holds.
  t.FieldByName("REF").SetAsString(Reference);
  if (LigneSaisieParRepartition(ColDed, TypeTVADossier())) t.FieldByName("REF_REPART").SetAsString(Reference);
}

void TFormSaisieHT::AjouterLigne() {
  // The line in progress is checked and written first. If it is refused, the exception stops here
  // and no line is added.
  if (FLignes.State() == dsEdit || FLignes.State() == dsInsert) FLignes.Post();
  FLignes.Append();
  // The new row is the last one of the grid, and the cursor goes to its code, the first thing to
  // fill in.
  DBGridSaisie->setCurrentIndex(DBGridSaisie->model()->index(DBGridSaisie->model()->rowCount() - 1, 0));
}

void TFormSaisieHT::SupprimerLigne() {
  TMemTable& t = FLignes;
  // A row with a calculated amount may not be deleted; the user has to enter 0 instead. A line in
  // insertion passes this test, as it is merely cancelled below.
  if (t.State() != dsInsert && !t.IsEmpty() && !t.FieldByName("MT_CALC").IsNull()) {
    KelMessageDlg::Afficher("Impossible de supprimer une ligne calculée (indiquez 0 dans la colonne \"Montant saisi\") !",
                            mtWarning, mbOKSeul);
    return;
  }
  if (t.State() == dsInsert) {
    // The line is not in the database yet, so it goes without a question and without SQL.
    t.Cancel();
    return;
  }
  if (t.IsEmpty()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) == mrYes) t.Delete();
}

void TFormSaisieHT::ChoisirCode() {
  TMemTable& t = FLignes;
  // A code is chosen for a new line only: an existing row is found in the database by its code,
  // and the UPDATE in Ecrire does not change it.
  if (t.State() != dsInsert) {
    KelMessageDlg::Afficher(t.IsEmpty() ? "Utilisez le bouton \"Ajout ligne\" pour ajouter un code de TVA !"
                                        : "Vous ne pouvez pas modifier un code déjà existant !",
                            mtWarning, mbOKSeul);
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_TAUX, TVA_LIB, TVA_DATE_VALIDITE FROM TVA WHERE (TVA_CODE <> \"NON_AFFECTE\") "
                     "ORDER BY TVA_CODE, TVA_DATE_VALIDITE");
  // Left out of the list shown, but still read below with the chosen row.
  q->FieldByName("TVA_DATE_VALIDITE").SetVisible(false);
  if (!ChoisirDansLignes(*q, "Sélection du code de TVA", "Code TVA", "TVA_CODE", "", nullptr,
                         {{"TVA_CODE", "Code"}, {"TVA_TAUX", "Taux"}, {"TVA_LIB", "Libellé"}}))
    return;
  t.FieldByName("TVA_CODE").SetAsString(q->FieldByName("TVA_CODE").AsString());
  // The rate and its date come from the same chosen row, since a code can appear several times
  // with different dates. A missing rate counts as 0.
  t.FieldByName("TAUX").SetAsFloat(q->FieldByName("TVA_TAUX").IsNull() ? 0.0 : q->FieldByName("TVA_TAUX").AsFloat());
  if (q->FieldByName("TVA_DATE_VALIDITE").IsNull()) t.FieldByName("DATE_TAUX").Clear();
  else t.FieldByName("DATE_TAUX").SetAsDateTime(q->FieldByName("TVA_DATE_VALIDITE").AsDateTime());
  t.FieldByName("REF").SetAsString("");
  t.FieldByName("REF_REPART").SetAsString("");
  // Writes the line at once: AvantPost sets the references again and Ecrire inserts the row, with
  // a NULL amount if none was typed. The amount entered afterwards goes through an UPDATE.
  t.Post();
  // Moves to column 6 of the same row, where the amount is typed.
  DBGridSaisie->setCurrentIndex(DBGridSaisie->model()->index(DBGridSaisie->currentIndex().row(), 6));
}

void TFormSaisieHT::Detailler() {
  TMemTable& t = FLignes;
  if (t.IsEmpty()) return;
  CreerFiches().CreerFiche(FormDetailEcrTVA);
  FormDetailEcrTVA->ColDed = ColDed;
  FormDetailEcrTVA->Reference = Reference;
  FormDetailEcrTVA->TVACode = t.FieldByName("TVA_CODE").AsString();
  const TField& b = t.FieldByName("MT_ANTERIEUR");
  // A line added in this window has no earlier amount in memory, so it is passed on as 0.
  FormDetailEcrTVA->DejaDecl = b.IsNull() ? Currency() : Currency::DepuisDouble(b.AsFloat());
  FormDetailEcrTVA->ShowModal();
}

// Handles the keys of the grid before the grid does. Returning true keeps the key from it; what is
// not handled here goes to the base class.
bool TFormSaisieHT::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet != DBGridSaisie || Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* k = static_cast<QKeyEvent*>(Event);
  // The value -1, when no cell is current, makes the tests on column 0 fail.
  const int colonne = DBGridSaisie->currentIndex().isValid() ? DBGridSaisie->currentIndex().column() : -1;
  bool traite = false;
  Executer([&] {
    TMemTable& t = FLignes;
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      // Ctrl+Delete is taken without doing anything, so the grid does not get it and a line is
      // deleted through the button, with its checks and its question.
      traite = true;
    } else if (k->key() == Qt::Key_F4 && colonne == 0) {
      ChoisirCode();
      traite = true;
    } else if (k->text() == "+") {
      if (t.State() == dsEdit || t.State() == dsInsert) t.Post();
      BitBtnValider->click();
      traite = true;
    } else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // After the cell's editor has written what was typed.
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Runs later from the event loop, outside the Executer that surrounds the filter,
            // hence one of its own. The post precedes the move, so a refused line keeps the
            // cursor.
            Executer([this] {
              if (FLignes.State() == dsEdit || FLignes.State() == dsInsert) FLignes.Post();
              FLignes.Next();
            });
          },
          Qt::QueuedConnection);
      traite = true;
    } else if (colonne == 0 && t.State() != dsInsert && k->text().size() == 1 && k->text()[0].isPrint()) {
      traite = true;  // an existing code is not typed over; Tab and Escape keep their part
    }
  });
  return traite || TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
