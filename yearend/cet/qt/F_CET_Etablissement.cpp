/*
 * Edits the rows of CET_ETABLISSEMENT one at a time, through edits built from a list of columns
 * and bound to a single data source. The table stays closed until the window is shown, and an
 * empty table leads straight to the entry of a first code. Moving, searching, deleting and closing
 * by the button go through Poster, which writes pending text and posts the row before the table
 * leaves it. The data source's change event, and the actions themselves, refresh the label that
 * shows the code in its display form. AjoutEtab carries the outcome of the first entry back to
 * showEvent, which closes the window when it was declined.
 */
#include "yearend/cet/qt/F_CET_Etablissement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/KELInfosFenetre.h"
#include "yearend/cet/EtablissementsCET.h"

namespace kel {

namespace {

// One edit of the window: Largeur is the greatest number of characters it accepts, not its width
// on screen.
struct TChampEtab {
  const char* Colonne;
  const char* Libelle;
  int Largeur;
  bool Majuscules;
};
// The order here is the order of the form. The constructor recognises CET_CODE_ETAB and CET_NAF by
// name, to give them a label and a button, and AjouterEtablissement looks up CET_CODE_ETAB and
// CET_RS_ETAB in FEdits with at(), which throws if the column has gone from this list.
const TChampEtab ChampsEtab[] = {
    {"CET_CODE_ETAB", "Code", 4, true},
    {"CET_RS_ETAB", "Raison sociale", 50, false},
    {"CET_NUM_VOIE", "Numéro", 4, false},
    {"CET_NAT_VOIE", "Nature et nom de la voie", 30, false},
    {"CET_HAMEAU", "Hameau, lieu-dit...", 32, false},
    {"CET_CPLT", "Complément", 32, false},
    {"CET_POSTAL", "Code postal", 5, false},
    {"CET_BUREAU", "Ville", 30, false},
    {"CET_SIREN", "N° SIREN", 9, true},
    {"CET_NIC", "NIC", 5, true},
    {"CET_NAF", "Code NAF", 5, true},
};

}  // namespace

TFormCET_Etablissement::TFormCET_Etablissement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCET_Etablissement");
  setWindowTitle("Etablissement");
  FTable = KELBdd::CreerTable("DB_D_REVISION", "CET_ETABLISSEMENT", "PrimaryKey", false, mcComplet);
  FTable->SetName("TableCET_ETABLISSEMENT");
  AjouterTable(*FTable);
  FSource.SetDataSet(FTable.get());
  // The handler writes to StaticTextCode, which is created in the loop below, so the table must
  // not be opened before that loop has run.
  FSource.OnDataChange = [this](TDataSource&) { AfficherCode(); };

  auto* principal = new QVBoxLayout(this);
  auto* champs = new QFormLayout;
  for (const TChampEtab& c : ChampsEtab) {
    auto* e = new TDBEdit(this);
    e->setObjectName(QString("DBEdit") + c.Colonne);
    e->Lien.SetDataSource(&FSource);
    e->Lien.SetDataField(c.Colonne);
    e->setMaxLength(c.Largeur);
    if (c.Majuscules) e->CharCase = ecUpperCase;
    FEdits[c.Colonne] = e;
    // The window sees the keys of each edit first; without this, eventFilter would not be called
    // for them.
    e->installEventFilter(this);
    if (std::string(c.Colonne) == "CET_CODE_ETAB") {
      // A code is given through the dialog of AjouterEtablissement and cannot be retyped here. The
      // edit holds the stored value, the label beside it the one meant for display.
      e->setReadOnly(true);
      StaticTextCode = new QLabel(this);
      StaticTextCode->setObjectName("StaticTextCode");
      StaticTextCode->setFrameShape(QFrame::Panel);
      StaticTextCode->setFrameShadow(QFrame::Sunken);
      auto* l = new QHBoxLayout;
      l->addWidget(e);
      l->addWidget(StaticTextCode);
      champs->addRow(QString::fromUtf8(c.Libelle), l);
    } else if (std::string(c.Colonne) == "CET_NAF") {
      XPBitBtnChoixCodeNaf = new QPushButton("...", this);
      XPBitBtnChoixCodeNaf->setObjectName("XPBitBtnChoixCodeNaf");
      auto* l = new QHBoxLayout;
      l->addWidget(e);
      l->addWidget(XPBitBtnChoixCodeNaf);
      champs->addRow(QString::fromUtf8(c.Libelle), l);
    } else {
      champs->addRow(QString::fromUtf8(c.Libelle), e);
    }
  }
  principal->addLayout(champs);
  const auto bouton = [this](const char* Nom, const char* Texte) { return BoutonFiche(this, Nom, Texte); };
  BitBtnPremier = bouton("BitBtnPremier", "|<");
  BitBtnPrecedent = bouton("BitBtnPrecedent", "<");
  BitBtnSuivant = bouton("BitBtnSuivant", ">");
  BitBtnDernier = bouton("BitBtnDernier", ">|");
  BitBtnAjouter = bouton("BitBtnAjouter", "&Ajouter...");
  BitBtnChercher = bouton("BitBtnChercher", "&Chercher...");
  BitBtnAnnuler = bouton("BitBtnAnnuler", "A&nnuler");
  BitBtnSupprimer = bouton("BitBtnSupprimer", "&Supprimer...");
  BitBtnFermer = bouton("BitBtnFermer", "&Fermer");
  BitBtnFermer->setDefault(true);
  auto* nav = new QHBoxLayout;
  for (QPushButton* b : {BitBtnPremier, BitBtnPrecedent, BitBtnSuivant, BitBtnDernier}) nav->addWidget(b);
  nav->addStretch();
  principal->addLayout(nav);
  auto* actions = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnChercher, BitBtnAnnuler, BitBtnSupprimer}) actions->addWidget(b);
  actions->addStretch();
  actions->addWidget(BitBtnFermer);
  principal->addLayout(actions);

  // Each move goes through Deplacer, so that the row being left is posted before the table changes
  // position.
  connect(BitBtnPremier, &QPushButton::clicked, this, [this] { Deplacer([this] { FTable->First(); }); });
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Deplacer([this] { FTable->Prior(); }); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { Deplacer([this] { FTable->Next(); }); });
  connect(BitBtnDernier, &QPushButton::clicked, this, [this] { Deplacer([this] { FTable->Last(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { AjouterEtablissement(); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnChercherClick(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      // Cancel is called only on a row in edit or insert; on a row merely displayed the button
      // does nothing.
      if (FTable->State() == dsEdit || FTable->State() == dsInsert) FTable->Cancel();
    });
  });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnSupprimerClick(); }); });
  connect(XPBitBtnChoixCodeNaf, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnChoixCodeNafClick(); }); });
  // The pending row is posted first, then the window ends; done stands outside the wrapped action.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] { Poster(); });
    done(mrCancel);
  });
  ApresCreation();
}

TFormCET_Etablissement::~TFormCET_Etablissement() = default;

int TFormCET_Etablissement::ShowModal() { return ExecuterModal(*this); }

void TFormCET_Etablissement::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    if (!FTable->Active()) FTable->Open();
    // Set to true before the attempt: AjouterEtablissement turns it to false only when the dialog
    // is declined and the table is still empty.
    AjoutEtab = true;
    if (FTable->IsEmpty()) AjouterEtablissement();
    // Queued, so that done runs from the event loop once the show event is over, not while the
    // window is still being shown.
    if (!AjoutEtab) QMetaObject::invokeMethod(this, [this] { done(mrCancel); }, Qt::QueuedConnection);
    AfficherCode();
  });
}

bool TFormCET_Etablissement::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Evenement)->key();
    // Covers the main Enter key and the keypad's. Returning true consumes the key, so neither the
    // edit nor the default button receives it.
    if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && qobject_cast<TDBEdit*>(Objet) != nullptr) {
      KELInfosFenetre::FocaliserSuivant(this, true);
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormCET_Etablissement::Poster() {
  // A text still being typed (the window closed or moved by a shortcut, the focus never left the edit) goes into
  // its field before the row is posted.
  for (auto& [colonne, e] : FEdits)
    if (e->isModified()) {
      // The flag is lowered so that the next call does not write the same text again, perhaps into
      // another row.
      e->setModified(false);
      e->Lien.Ecrire(e->text().toStdString());
    }
  // Tested after the edits are written, so that a row put in edit by those writes is posted too. A
  // row that is only displayed is left alone.
  if (FTable->State() == dsEdit || FTable->State() == dsInsert) KELBdd::ValiderOuAnnulerEnreg(*FTable);
}

// The order matters: posting after the move would put the typed text into the row arrived at, and
// the label can be refreshed only once the table is on its new row.
void TFormCET_Etablissement::Deplacer(const std::function<void()>& Mouvement) {
  ExecuterActionFenetre([&] {
    Poster();
    Mouvement();
    AfficherCode();
  });
}

void TFormCET_Etablissement::AfficherCode() {
  // A closed or empty table has no code to read, so the label is cleared instead of keeping that
  // of the previous row.
  if (!FTable->Active() || FTable->IsEmpty()) {
    StaticTextCode->setText(QString());
    return;
  }
  StaticTextCode->setText(QString::fromStdString(CodeAffichageEtablissementCET(FTable->FieldByName("CET_CODE_ETAB").AsString())));
}

void TFormCET_Etablissement::AjouterEtablissement() {
  if (Ajouter(FTable.get(), FEdits.at("CET_CODE_ETAB"), "Code", false, "", false)) {
    // The check comes after the dialog, once the new row holds its code. A code already taken
    // cancels the row but leaves AjoutEtab true, so the window stays open for another try.
    if (EtablissementExisteCET(FTable->FieldByName("CET_CODE_ETAB").AsString())) {
      FTable->Cancel();
      KelMessageDlg::Afficher("Le code établissement existe déjà !", mtWarning, mbOKSeul);
    }
  } else if (FTable->IsEmpty()) {
    AjoutEtab = false;
  }
  AfficherCode();
  // The code is read-only, so typing starts at the next column.
  FEdits.at("CET_RS_ETAB")->setFocus();
}

void TFormCET_Etablissement::BitBtnSupprimerClick() {
  if (FTable->IsEmpty()) return;
  // A row still being inserted is dropped rather than posted, whereas changes to an existing row
  // are posted by the next call.
  if (FTable->State() == dsInsert) FTable->Cancel();
  Poster();
  const std::string code = FTable->FieldByName("CET_CODE_ETAB").AsString();
  bool supprimable = false;
  // The call fills supprimable, and its text serves both cases: the reason for a refusal, shown
  // with OK alone, or the question, shown with Yes and No.
  const std::string message = QuestionSuppressionEtablissementCET(code, supprimable);
  if (!supprimable) {
    KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
  } else if (KelMessageDlg::Afficher(message, mtWarning, mbYesNo) == mrYes) {
    SupprimerEtablissementCET(code);
    // The deletion is made by code and not through FTable, which must be refreshed to stop showing
    // the deleted row.
    KELBdd::RafraichirTables({FTable.get()});
  }
  AfficherCode();
  if (FTable->IsEmpty()) QMetaObject::invokeMethod(this, [this] { done(mrCancel); }, Qt::QueuedConnection);
}

void TFormCET_Etablissement::BitBtnChercherClick() {
  // Posted before the query runs, so that the list includes a row just added or renamed.
  Poster();
  TKELQuery q;
  q.SetDatabaseName("DB_D_REVISION");
  q.SetSQL("SELECT CET_CODE_ETAB, CET_RS_ETAB FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  q.Open();
  q.Fields()[0]->SetDisplayLabel("Code");
  q.Fields()[1]->SetDisplayLabel("Raison sociale");
  // An edit that is never shown: it only carries the chosen code back from the dialog.
  QLineEdit choix;
  // Giving up the choice leaves the table on its current row.
  if (!ChoisirCodeDansEdit(q, choix, "Sélection", "Code", ecUpperCase, 4)) return;
  FTable->Locate("CET_CODE_ETAB", {Variant(choix.text().toStdString())}, 0);
  AfficherCode();
}

void TFormCET_Etablissement::XPBitBtnChoixCodeNafClick() {
  TKELQuery q;
  q.SetDatabaseName("DB_C_COMMUN");
  q.SetSQL("SELECT LCN_CODE, LCN_LIB FROM LISTE_CODE_NAF ORDER BY LCN_CODE");
  q.Open();
  q.Fields()[0]->SetDisplayLabel("Code");
  q.Fields()[1]->SetDisplayLabel(QString::fromUtf8("Libellé").toStdString());
  QLineEdit choix;
  // The current code is handed to the dialog as its starting value.
  if (!FTable->IsEmpty()) choix.setText(QString::fromStdString(FTable->FieldByName("CET_NAF").AsString()));
  if (!ChoisirCodeDansEdit(q, choix, "Sélection", "Code", ecUpperCase, 5)) return;
  // A field can be written only on a row in edit or insert, so a displayed row is put in edit
  // first. The new code is not posted here: it stays pending until Poster runs, and "A&nnuler" can
  // still drop it.
  if (FTable->State() != dsEdit && FTable->State() != dsInsert) KELBdd::EditerEnreg(*FTable);
  FTable->FieldByName("CET_NAF").SetAsString(choix.text().toStdString());
}

}  // namespace kel
