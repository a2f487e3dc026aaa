// The entry form of a subscription or spreading record (see F_SaisieAboRepart.h).
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"

#include <QWheelEvent>
#include <algorithm>

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "accounting/PlanComptable.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/DocumentRTF.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/SaisieMontant.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/OutilsAboRepartQt.h"

namespace kel {

using namespace aborepartqt;

namespace {

// Edits one record and its schedule of due dates: fields are loaded, checked and posted, and the
// schedule is rebuilt when the data it is computed from change. FFiche is the record at work,
// FFicheStockee the record as last read or written, and EnregAboRepart the snapshot that tells
// whether a rebuild is due; Charger sets the three together. FicheSaisie reads the fields back
// over FFiche, and Enregistrer compares, checks, asks and writes. Search, navigation, entries and
// closing go through Enregistrer before anything else happens to the record. FLignes, FEtats and
// the grid share one row index and are renewed together by RafraichirLignes.
const char* const AideJour =
    "Cette zone de saisie permet d'indiquer le jour de passage des écritures.\r\nDeux possibilités : \r\n- On n'indique "
    "rien dans la zone. Pour chaque écriture, c'est le dernier jour du mois qui est retenu.\r\n- On indique un jour dans "
    "la zone (entre 1 et 31). Pour chaque écriture, c'est ce jour qui est repris pour le passage des écritures.\r\n  Si, "
    "pour un mois donné, ce jour est supérieur au nombre de jours du mois, on reprend alors automatiquement le dernier "
    "jour du mois ";
const char* const AideFicheAbonnement =
    "Une fois les critères de la fiche renseignés, la validation de cette dernière permet l'ouverture du paramétrage de "
    "l'écriture afin d'indiquer les comptes nécessaires à l'écriture.";

// The amount typed; in the calculator mode the last one computed. The text the edit shows for the amount it holds
// (to the cent, or every decimal while it has the focus) is that amount to its last decimal.
Currency LireMontant(TEditMonnaie* E) {
  if (E->ModeOp()) return E->Montant();
  const std::string texte = E->text().toStdString();
  // Without this test, leaving the field untouched would lose decimals: an amount of 10,1234 shown
  // as "10,12" would be read back as 10,12 and the record would look changed. Text that matches
  // neither rendering has been typed over and is parsed instead.
  if (texte == TexteMontantEdit(E->Montant(), E->GestionVide, E->VideAZero(), E->AffCentimes(), E->QuatreDecimales) ||
      texte == TexteMontantSaisie(E->Montant()))
    return E->Montant();
  return E->MontantEnCoursSaisie();
}

// Two records alike as the form shows and reads them (texts trimmed, the journal in upper case, dates to the day).
bool MemeFiche(const TFicheAboRepart& A, const TFicheAboRepart& B) {
  // The journal is put in upper case on both sides because the field shows and returns it so; a
  // stored "od" against "OD" is no change. In the dates, floor drops the time of day, so 45000,75
  // and 45000 are the same day. The code and the comment are compared untrimmed.
  const auto jnl = [](const std::string& J) { return UpperCase(Trim(J)); };
  return A.Code == B.Code && Trim(A.Lib) == Trim(B.Lib) && Trim(A.Tiers) == Trim(B.Tiers) && A.Type == B.Type &&
         A.Montant == B.Montant && std::floor(A.Deb) == std::floor(B.Deb) && std::floor(A.Fin) == std::floor(B.Fin) &&
         A.Periodicite == B.Periodicite && jnl(A.Jnl) == jnl(B.Jnl) && Trim(A.Jour) == Trim(B.Jour) &&
         Trim(A.LibEcr) == Trim(B.LibEcr) && A.PerLib == B.PerLib && A.DaaId == B.DaaId && A.Commentaire == B.Commentaire;
}

}  // namespace

// These two colours serve both the grid rows and the legend under the grid, so a change here keeps
// the two in step.
QColor TFormSaisieAboRepart::CouleurFigee() { return CouleurQt(15132390); }
QColor TFormSaisieAboRepart::CouleurValidee() { return CouleurQt(CouleurOrange()); }

// Builds the widgets, lays them out, then connects them. The three windows received are held by
// reference and not owned, so they must outlive this form.
TFormSaisieAboRepart::TFormSaisieAboRepart(TFormAboRepartMasque& Masque, TFormAboRepart_GenEcr& Generation,
                                           TFormEditionAboSuiviEcr& Suivi, QWidget* Parent)
    : TFicheBDD(Parent), FMasque(Masque), FGeneration(Generation), FSuivi(Suivi) {
  setObjectName("FormSaisieAboRepart");
  resize(820, 560);
  const auto edit = [this](const char* Nom, int Longueur) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    if (Longueur > 0) e->setMaxLength(Longueur);
    return e;
  };
  DBEditCode = edit("DBEditCode", 16);
  DBEditCode->setReadOnly(true);
  DBEditLib = edit("DBEditLib", 40);
  EditTiers = edit("EditTiers", 13);
  DBEditMontant = new TEditMonnaie(this);
  DBEditMontant->setObjectName("DBEditMontant");
  // Limits the typed length, not the value; the sign is filtered separately by the textEdited
  // handler below.
  DBEditMontant->SetLongueurMax(12);
  MaskEditDeb = EditDate(this, "MaskEditDeb");
  MaskEditFin = EditDate(this, "MaskEditFin");
  DBEditJnl = edit("DBEditJnl", 4);
  DBEditJour = edit("DBEditJour", 2);
  DBEditJour->setToolTip(QString::fromUtf8(AideJour));
  DBEditLibEcr = edit("DBEditLibEcr", 40);
  ComboBoxPeriodicite = new QComboBox(this);
  ComboBoxPeriodicite->setObjectName("ComboBoxPeriodicite");
  // The position in this list is the value stored as Periodicite, since FicheSaisie takes
  // currentIndex as it is. Reordering or inserting an item would change the meaning of the records
  // already stored; a new one also needs the 0 to 4 clamps widened.
  ComboBoxPeriodicite->addItems({"Mensuelle", "Bimestrielle", "Trimestrielle", "Semestrielle", "Annuelle"});
  CheckBoxPerLib = new QCheckBox(QString::fromUtf8("Indiquer la périodicité dans le libellé de l'écriture"), this);
  CheckBoxPerLib->setObjectName("CheckBoxPerLib");
  GroupBoxType = new QGroupBox("Type ", this);
  GroupBoxType->setObjectName("GroupBoxType");
  RadioAbonnement = new QRadioButton("Abonnement", GroupBoxType);
  RadioRepartition = new QRadioButton(QString::fromUtf8("Répartition"), GroupBoxType);
  RadioGroupType = new QButtonGroup(this);
  // The button ids are the type values themselves, so checkedId gives the record's type without a
  // table. FicheSaisie takes any id other than tarRepartition as a subscription.
  RadioGroupType->addButton(RadioAbonnement, tarAbonnement);
  RadioGroupType->addButton(RadioRepartition, tarRepartition);
  RadioAbonnement->setChecked(true);
  {
    auto* l = new QHBoxLayout(GroupBoxType);
    l->addWidget(RadioAbonnement);
    l->addWidget(RadioRepartition);
  }
  LabelHintRepartition = new QLabel(
      QString::fromUtf8("Le choix \"Abonnement\" nécessite au moins un code TVA dans le dossier."), this);
  LabelHintRepartition->setObjectName("LabelHintRepartition");
  BitBtnParam = Bouton(this, "BitBtnParam", "Paramétrage de l'écriture ...");
  BitBtnTiers = Bouton(this, "BitBtnTiers", "...");
  BitBtnTiers->setToolTip(QString::fromUtf8("Sélection d'un compte client ou fournisseur"));
  BitBtnJnl = Bouton(this, "BitBtnJnl", "...");
  BitBtnJnl->setToolTip("Choix d'un journal");
  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher...");
  BitBtnPremier = Bouton(this, "BitBtnPremier", "|<");
  BitBtnPrecedent = Bouton(this, "BitBtnPrecedent", "<");
  BitBtnSuivant = Bouton(this, "BitBtnSuivant", ">");
  BitBtnDernier = Bouton(this, "BitBtnDernier", ">|");
  BitBtnEdition = Bouton(this, "BitBtnEdition", "&Edition");
  BitBtnEcritures = Bouton(this, "BitBtnEcritures", "Ecritures...");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  BoutonGED = new TBoutonGED(this);
  BoutonGED->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien};
  BoutonGED->setVisible(BoutonGED->GedAutorisee());
  // The link and the search criteria are taken from FFiche when the menu is about to open, not
  // once at creation, because the same form shows one record after another.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    DaaId = FFiche.DaaId;
    BoutonGED->Criteres = FormaterCriteresGED("DAZ-AboRepart", FFiche.Code);
  };
  // Open and unlink with a document, link without one; in the company-access mode neither link nor unlink.
  connect(BoutonGED->PopupMenuGED(), &QMenu::aboutToShow, this, [this] {
    const bool lie = FFiche.DaaId >= 0;
    BoutonGED->MenuItemOuvrirDoc->setEnabled(lie);
    BoutonGED->MenuItemSupprimerLien->setEnabled(lie);
    BoutonGED->MenuItemLierDoc->setEnabled(!lie);
    if (DataModuleBDDCommun().ModeAccesClient())
      for (QAction* a : {BoutonGED->MenuItemLierDoc, BoutonGED->MenuItemSupprimerLien}) a->setVisible(false);
  });
  // The link goes into FFiche alone and nothing is written yet. FicheSaisie starts from FFiche, so
  // the next Enregistrer finds a DaaId different from FFicheStockee and posts the record. A
  // negative id means no document and leaves the current link alone.
  BoutonGED->SurApresLierDoc = [this](int32_t DaaId) {
    if (DaaId >= 0) FFiche.DaaId = DaaId;
  };
  // On a refusal both the record and the caller's id stay as they were. On a yes both get -1, the
  // value for no document, and the removal reaches the table with the next post.
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
    FFiche.DaaId = -1;
    DaaId = -1;
  };

  PageControlAbo = new QTabWidget(this);
  PageControlAbo->setObjectName("PageControlAbo");
  DBRichEditCommentaire = new QPlainTextEdit(this);
  DBRichEditCommentaire->setObjectName("DBRichEditCommentaire");
  DBAdvGridDetail = new QTableWidget(0, NbColonnes, this);
  DBAdvGridDetail->setObjectName("DBAdvGridDetail");
  DBAdvGridDetail->setHorizontalHeaderLabels({"", "Date", QString::fromUtf8("Libellé de l'écriture"), "Montant", "",
                                              QString::fromUtf8("Date de génération"), "Collab. saisie", "", ""});
  // The two hidden columns repeat the state of each line as "1" or "0"; the form's own decisions
  // read FEtats, not these cells.
  DBAdvGridDetail->setColumnHidden(colSaisieImpossible, true);
  DBAdvGridDetail->setColumnHidden(colValidee, true);
  DBAdvGridDetail->setColumnWidth(colIndicateur, 12);
  DBAdvGridDetail->setColumnWidth(colLib, 260);
  DBAdvGridDetail->verticalHeader()->setVisible(false);
  DBAdvGridDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* suivi = new QWidget(this);
  {
    auto* l = new QVBoxLayout(suivi);
    l->addWidget(DBAdvGridDetail);
    auto* legendes = new QHBoxLayout;
    const auto legende = [this, legendes](const QColor& Couleur, const char* Texte) {
      auto* carre = new QLabel(this);
      carre->setFixedSize(14, 14);
      carre->setStyleSheet(QString("background-color: %1; border: 1px solid gray;").arg(Couleur.name()));
      legendes->addWidget(carre);
      legendes->addWidget(new QLabel(QString::fromUtf8(Texte), this));
    };
    legende(CouleurFigee(), "Lignes pour lesquelles des écritures ont été comptabilisées");
    legende(CouleurValidee(), "Lignes pour lesquelles des écritures ont été comptabilisées et validées");
    legendes->addStretch();
    l->addLayout(legendes);
  }
  PageControlAbo->addTab(DBRichEditCommentaire, "Commentaires");
  PageControlAbo->addTab(suivi, "Suivi de la comptabilisation");
  PageControlAbo->setCurrentIndex(1);

  auto* code = new QGroupBox("Code ", this);
  (new QHBoxLayout(code))->addWidget(DBEditCode);
  auto* libelle = new QGroupBox(QString::fromUtf8("Libellé "), this);
  (new QHBoxLayout(libelle))->addWidget(DBEditLib);
  auto* champs = new QGridLayout;
  const auto ligne = [champs, this](int Rang, const char* Texte, QWidget* Champ, QWidget* Bouton = nullptr) {
    champs->addWidget(new QLabel(QString::fromUtf8(Texte), this), Rang, 0);
    champs->addWidget(Champ, Rang, 1);
    if (Bouton) champs->addWidget(Bouton, Rang, 2);
  };
  ligne(0, "Tiers", EditTiers, BitBtnTiers);
  ligne(1, "Montant", DBEditMontant);
  ligne(2, "Date début", MaskEditDeb);
  ligne(3, "Date fin", MaskEditFin);
  ligne(4, "Périodicité", ComboBoxPeriodicite);
  ligne(5, "Journal", DBEditJnl, BitBtnJnl);
  ligne(6, "Jour", DBEditJour);
  ligne(7, "Libellé de l'écriture", DBEditLibEcr);
  champs->addWidget(CheckBoxPerLib, 8, 0, 1, 3);
  auto* gauche = new QVBoxLayout;
  auto* haut = new QHBoxLayout;
  haut->addWidget(code);
  haut->addWidget(libelle, 1);
  gauche->addLayout(haut);
  gauche->addLayout(champs);
  gauche->addWidget(GroupBoxType);
  gauche->addWidget(LabelHintRepartition);
  gauche->addWidget(BitBtnParam);
  gauche->addWidget(PageControlAbo, 1);
  auto* droite = new QVBoxLayout;
  droite->addWidget(BitBtnChercher);
  {
    auto* navigateur = new QHBoxLayout;
    for (QPushButton* b : {BitBtnPremier, BitBtnPrecedent, BitBtnSuivant, BitBtnDernier}) {
      b->setFixedWidth(28);
      navigateur->addWidget(b);
    }
    droite->addLayout(navigateur);
  }
  droite->addWidget(BoutonGED);
  droite->addWidget(BitBtnEdition);
  droite->addWidget(BitBtnEcritures);
  droite->addStretch();
  droite->addWidget(BitBtnFermer);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(gauche, 1);
  principal->addLayout(droite);

  // Amount: no minus sign (but in a formula); day: digits only.
  connect(DBEditMontant, &QLineEdit::textEdited, this, [this](const QString& T) {
    if (!DBEditMontant->ModeOp() && T.contains('-')) DBEditMontant->setText(QString(T).remove('-'));
  });
  connect(DBEditJour, &QLineEdit::textEdited, this, [this](const QString& T) {
    QString chiffres;
    for (QChar c : T)
      if (c.isDigit()) chiffres += c;
    if (chiffres != T) DBEditJour->setText(chiffres);
  });
  // The entry label is proposed from the record's label only while it is blank: once filled, a
  // later change of the record's label does not overwrite it. The title and the settings button
  // are then refreshed, as the title contains the label.
  connect(DBEditLib, &QLineEdit::editingFinished, this, [this] {
    if (Trim(DBEditLibEcr->text().toStdString()).empty()) DBEditLibEcr->setText(DBEditLib->text());
    AdapterAuType();
    AfficherBoutonParam();
  });
  // A third party or a journal that fails its check is cleared and keeps the focus.
  connect(EditTiers, &QLineEdit::editingFinished, this, [this] {
    // A warning or a question opened by the check takes the focus from the edit, which makes Qt
    // emit editingFinished again. The flag drops that nested call; without it the same message
    // could come up twice for one value.
    if (FSortieChamp) return;
    FSortieChamp = true;
    Executer([this] {
      const std::string t = Trim(EditTiers->text().toStdString());
      if (!t.empty() && !VerifierTiers(t)) {
        EditTiers->clear();
        EditTiers->setFocus();
      }
      AdapterAuType();
      AfficherBoutonParam();
    });
    // Reached even when the check failed on a data fault, as Executer shows the fault and returns.
    // If the flag stayed set, the field would no longer be checked.
    FSortieChamp = false;
  });
  // Same guard as for the third party. The title and the settings button are not refreshed, since
  // neither depends on the journal.
  connect(DBEditJnl, &QLineEdit::editingFinished, this, [this] {
    if (FSortieChamp) return;
    FSortieChamp = true;
    Executer([this] {
      const std::string j = Trim(DBEditJnl->text().toUpper().toStdString());
      if (!j.empty() && !VerifierJournal(j)) {
        DBEditJnl->clear();
        DBEditJnl->setFocus();
      }
    });
    FSortieChamp = false;
  });
  connect(EditTiers, &QLineEdit::returnPressed, this, [this] { DBEditMontant->setFocus(); });
  connect(DBEditJnl, &QLineEdit::returnPressed, this, [this] { DBEditJour->setFocus(); });
  // The text is replaced only when a letter really changes: setText moves the cursor to the end,
  // which would hinder typing in the middle of a code already in upper case.
  connect(DBEditJnl, &QLineEdit::textEdited, this, [this](const QString& T) {
    if (T != T.toUpper()) DBEditJnl->setText(T.toUpper());
  });
  // The list type is spelt out because the amount edit is a TEditMonnaie pointer and the others
  // are not; a plain braced list of mixed pointer types would not compile.
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{DBEditMontant, MaskEditDeb, MaskEditFin, DBEditJour})
    connect(e, &QLineEdit::editingFinished, this, [this] { AfficherBoutonParam(); });
  // The activated signal comes from the user's choice only, unlike currentIndexChanged, so loading
  // or restoring a record does not set off this refresh.
  connect(ComboBoxPeriodicite, qOverload<int>(&QComboBox::activated), this, [this] { AfficherBoutonParam(); });
  ComboBoxPeriodicite->installEventFilter(this);
  // The filter sits on the viewport because a table receives its wheel events there, not on the
  // table widget itself.
  DBAdvGridDetail->viewport()->installEventFilter(this);
  // idClicked is not emitted by setChecked, so code that selects the type itself must call
  // AdapterAuType afterwards, as Charger does.
  connect(RadioGroupType, &QButtonGroup::idClicked, this, [this] {
    AdapterAuType();
    AfficherBoutonParam();
  });
  connect(DBAdvGridDetail, &QTableWidget::cellClicked, this, [this](int Ligne, int Colonne) {
    // The type tested is the one of the record at work, not the radio button just clicked: the
    // schedule in the grid still belongs to that type until the record is posted.
    if (Colonne == colMasque && FFiche.Type == tarAbonnement) Executer([this, Ligne] { MasqueLigne(Ligne); });
  });
  connect(DBAdvGridDetail, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // Only an amount cell of a subscription's line counts as typed. The refills by
    // RafraichirLignes do not arrive here, since it blocks the grid's signals.
    if (Item->column() != colMontant || FFiche.Type != tarAbonnement || Item->row() >= static_cast<int>(FLignes.size())) return;
    // Handled once the grid is done with the cell: the lines are read again, their cells made afresh.
    const int r = Item->row();
    // The text is copied now, because the item may have been destroyed by a refill when the
    // deferred call runs. The row number is checked again there for the same reason.
    const std::string texte = Item->text().toStdString();
    QTimer::singleShot(0, this, [this, r, texte] { MontantLigneSaisi(r, texte); });
  });
  // setPlainText also emits textChanged, so code that fills the comment must put the flag back to
  // its right value afterwards; Charger and Enregistrer both do.
  connect(DBRichEditCommentaire, &QPlainTextEdit::textChanged, this, [this] { FCommentaireModifie = true; });
  connect(BitBtnParam, &QPushButton::clicked, this, [this] { Executer([this] { ParametrageEcriture(); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  connect(BitBtnPremier, &QPushButton::clicked, this, [this] { Executer([this] { Naviguer(-2); }); });
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Executer([this] { Naviguer(-1); }); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { Executer([this] { Naviguer(1); }); });
  connect(BitBtnDernier, &QPushButton::clicked, this, [this] { Executer([this] { Naviguer(2); }); });
  connect(BitBtnTiers, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // Filling the edit from the chooser does not emit editingFinished, so the title and the
      // button are refreshed here, and only when a code was chosen.
      if (ChoisirDansEdit("DB_D_COMPTA",
                          "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG = 'C' OR CPT_CATEG = 'F' ORDER BY CPT_CODE",
                          {"Compte", "Intitulé"}, *EditTiers, 13)) {
        AdapterAuType();
        AfficherBoutonParam();
      }
    });
  });
  connect(BitBtnJnl, &QPushButton::clicked, this, [this] {
    Executer([this] {
      ChoisirDansEdit("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB FROM JOURNAL ORDER BY JNL_CODE", {"Code", "Libellé"}, *DBEditJnl, 4);
    });
  });
  // The labels of the lines without entry follow the period box and the entry label.
  connect(CheckBoxPerLib, &QCheckBox::toggled, this, [this] { Executer([this] { MettreAJourLibelles(); }); });
  connect(DBEditLibEcr, &QLineEdit::editingFinished, this, [this] { Executer([this] { MettreAJourLibelles(); }); });
  connect(BitBtnEcritures, &QPushButton::clicked, this, [this] { Executer([this] { Ecritures(); }); });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { Executer([this] { Edition(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  // Kept as a replaceable function: Chercher only needs a code in the edit and true, or false to
  // give up.
  ChoisirFiche = [](QLineEdit& Edit) {
    return ChoisirDansEdit("DB_D_REVISION", "SELECT AR_CODE, AR_LIB FROM ABO_REPART ORDER BY AR_CODE", {"Code", "Libellé"}, Edit, 16);
  };
  // Code is written only after an OK; a cancelled dialog leaves the caller's string as it was and
  // makes Preparer give up.
  DemanderCode = [this](std::string& Code) {
    TFormAjoutEnreg dialogue(this);
    dialogue.LabelClePrimaire->setText("Code");
    dialogue.MaskEditClePrimaire->setMaxLength(16);
    if (ExecuterModal(dialogue) != mrOk) return false;
    Code = dialogue.CodeSaisi();
    return true;
  };
  ApresCreation();
}

// ---- Opening ------------------------------------------------------------------------------------------------------

void TFormSaisieAboRepart::AfficherFeuille(const std::string& Code, bool Abonnement) {
  if (!Preparer(Code, Abonnement)) return;
  ExecuterModal(*this);
}

// Gets the form ready without showing it. An empty Code starts a new record after asking for its
// code; otherwise the stored record is read. The values proposed for a new record (journal, third
// party, amount, date, label, document) are read here, so they must be set before the call.
bool TFormSaisieAboRepart::Preparer(const std::string& Code, bool Abonnement) {
  setWindowTitle(QString::fromUtf8(Abonnement ? "Abonnement" : "Répartition de charge/produit"));
  // The requested type matters for a new record only; a stored one keeps the type it was saved
  // with. The window title set just above is provisional too, as AdapterAuType replaces it from
  // the loaded record.
  FModeAjout = Abonnement ? tarAbonnement : tarRepartition;
  FFermeture = false;
  SortirSansEnregistrer = false;
  TAboRepart::RemettreAZeroLiensEcritures();
  // Without VAT code a subscription cannot be entered, unless the dossier is outside VAT.
  const bool sansTVA = !AbonnementPossible();
  GroupBoxType->setEnabled(!sansTVA);
  LabelHintRepartition->setVisible(sansTVA);
  // Must come before the new record is built, which copies FModeAjout into its type. A
  // subscription requested in a dossier where none is possible thus starts as a spreading.
  if (sansTVA) FModeAjout = tarRepartition;

  TFicheAboRepart fiche;
  if (!Code.empty()) {
    if (!TAboRepart::LireFiche(Code, fiche)) return false;
    FNouvelle = false;
  } else {
    std::string code;
    // Asks again until the code is free: a successful read means it is already taken. Spaces are
    // trimmed before the test, so " A1 " is refused when "A1" exists.
    for (;;) {
      if (!DemanderCode(code)) return false;
      code = Trim(code);
      TFicheAboRepart deja;
      if (!TAboRepart::LireFiche(code, deja)) break;
      Avertir("Code déjà existant !");
    }
    // Nothing is written at this point. The record exists only in the form until Enregistrer posts
    // it, and the flag makes that first post skip the questions about an existing schedule.
    FNouvelle = true;
    fiche.Code = code;
    // The date passed in wins, and 0 stands for none, giving the start of the exercise. The end
    // date stays at 0 for the user to type.
    fiche.Deb = FDateAboRepart > 0 ? FDateAboRepart : DebutExercice();
    fiche.Fin = 0;
    fiche.Type = FModeAjout;
    fiche.Jnl = FJournal;
    fiche.Tiers = FTiers;
    fiche.Montant = FMtAboRepart;
    fiche.Lib = FLibEcr;
    fiche.DaaId = FDaaIdSaisie;
  }
  Charger(fiche);
  // A spreading has its settings button at once. For a subscription it starts hidden and
  // AfficherBoutonParam brings it up when the amount changes.
  BitBtnParam->setVisible(fiche.Type == tarRepartition);
  return true;
}

// Emits the menu's own signal so that its items take the state they would have on opening, without
// the menu being shown.
void TFormSaisieAboRepart::PreparerMenuGED() { emit BoutonGED->PopupMenuGED()->aboutToShow(); }

// Makes Fiche the record shown. FFiche and its copies must all be set here, because the
// comparisons made on posting assume that they describe the same record.
void TFormSaisieAboRepart::Charger(const TFicheAboRepart& Fiche) {
  FFiche = Fiche;
  FFicheStockee = Fiche;
  BoutonGED->SetDaaId(Fiche.DaaId);
  DBEditCode->setText(QString::fromStdString(Fiche.Code));
  DBEditLib->setText(QString::fromStdString(Fiche.Lib));
  EditTiers->setText(QString::fromStdString(Fiche.Tiers));
  DBEditMontant->SetMontant(Fiche.Montant);
  MaskEditDeb->setText(TexteDate(Fiche.Deb));
  MaskEditFin->setText(TexteDate(Fiche.Fin));
  // An index outside the list would leave the box with no choice; the clamp shows the nearest one,
  // a stored 7 giving 4, "Annuelle".
  ComboBoxPeriodicite->setCurrentIndex(std::clamp(Fiche.Periodicite, 0, 4));
  DBEditJnl->setText(QString::fromStdString(Fiche.Jnl));
  DBEditJour->setText(QString::fromStdString(Trim(Fiche.Jour)));
  DBEditLibEcr->setText(QString::fromStdString(Fiche.LibEcr));
  CheckBoxPerLib->setChecked(Fiche.PerLib);
  (Fiche.Type == tarRepartition ? RadioRepartition : RadioAbonnement)->setChecked(true);
  // A comment kept as rich text shows its text and is stored back as it was unless it is changed.
  DBRichEditCommentaire->setPlainText(QString::fromStdString(TexteVisibleCommentaire(Fiche.Commentaire)));
  // Must follow setPlainText, which has just raised the flag. Left true, it would make FicheSaisie
  // replace a rich text comment with its plain text on the next post.
  FCommentaireModifie = false;
  // The snapshot is the reference for CalculModifie: taken with the fields just loaded, it makes a
  // record opened and left alone count as unchanged.
  EnregAboRepart = MemoriserEnreg(Fiche);
  ModificationImpossible = FicheCloturee(Fiche);
  RafraichirLignes();
  AdapterAuType();
}

// Reads the fields without changing anything in the form. It starts from FFiche so that what has
// no editable field, such as the code and the document link, is carried over.
TFicheAboRepart TFormSaisieAboRepart::FicheSaisie() const {
  TFicheAboRepart f = FFiche;
  f.Lib = Trim(DBEditLib->text().toStdString());
  f.Tiers = Trim(EditTiers->text().toStdString());
  f.Montant = LireMontant(DBEditMontant);
  // The dates are cleared first so that a field that cannot be read gives 0 instead of quietly
  // keeping the former date. Verifier looks at the text itself to tell a blank field from a wrong
  // date.
  f.Deb = 0, f.Fin = 0;
  LireDate(MaskEditDeb, f.Deb);
  LireDate(MaskEditFin, f.Fin);
  f.Periodicite = ComboBoxPeriodicite->currentIndex();
  f.Jnl = Trim(DBEditJnl->text().toUpper().toStdString());
  f.Jour = Trim(DBEditJour->text().toStdString());
  f.LibEcr = Trim(DBEditLibEcr->text().toStdString());
  f.PerLib = CheckBoxPerLib->isChecked();
  f.Type = RadioGroupType->checkedId() == tarRepartition ? tarRepartition : tarAbonnement;
  if (FCommentaireModifie) f.Commentaire = DBRichEditCommentaire->toPlainText().toStdString();
  return f;
}

// Follows the type as chosen on screen, before any post. For a spreading, the template column is
// hidden and the amounts cannot be edited.
void TFormSaisieAboRepart::AdapterAuType() {
  const TFicheAboRepart f = FicheSaisie();
  const bool abonnement = f.Type == tarAbonnement;
  QTableWidget& g = *DBAdvGridDetail;
  g.setColumnHidden(colMasque, !abonnement);
  g.setColumnWidth(colMasque, 25);
  g.setEditTriggers(abonnement ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
  const std::string lib = f.Lib;
  std::string titre;
  if (abonnement) titre = "Abonnement : " + lib;
  else if (f.Tiers.empty()) titre = "Répartition : " + lib;
  else if (f.Tiers[0] == 'C') titre = "Répartition de produit : " + lib;
  else titre = "Répartition de charge : " + lib;
  setWindowTitle(QString::fromStdString(titre));
  BitBtnParam->setToolTip(abonnement ? QString::fromUtf8(AideFicheAbonnement) : QString());
  DBEditMontant->setToolTip(QString::fromUtf8(
      abonnement ? "Montant : renseigner la valeur HT qui sera affectée aux comptes de charges ou de produits dans la "
                   "fenêtre de paramétrage de l'écriture."
                 : "Montant : renseigner la valeur globale HT qui sera affectée, par quote-part selon la périodicité "
                   "choisie, aux comptes de charges ou de produits dans la fenêtre de paramétrage de l'écriture."));
}

void TFormSaisieAboRepart::AfficherBoutonParam() {
  if (FicheSaisie().Type != tarAbonnement) return;
  const std::string montant = Trim(DBEditMontant->text().toStdString());
  // With 120,00 in the snapshot, typing 150,00 shows the button and typing 120,00 again hides it.
  // A blank or zero amount hides it too. For a spreading the method has already returned and the
  // button stays as it was.
  BitBtnParam->setVisible(LireMontant(DBEditMontant) != EnregAboRepart.Montant && montant != "0,00" && !montant.empty());
}

// Puts back the fields held by the snapshot after a refused change. The record's label, the
// journal and the comment are not part of it and stay as typed.
void TFormSaisieAboRepart::RestaurerEnreg() {
  const TEnregAboRepart& e = EnregAboRepart;
  DBEditMontant->SetMontant(e.Montant);
  MaskEditDeb->setText(TexteDate(e.DateDeb));
  MaskEditFin->setText(TexteDate(e.DateFin));
  (e.TypeAboRepart == tarRepartition ? RadioRepartition : RadioAbonnement)->setChecked(true);
  ComboBoxPeriodicite->setCurrentIndex(std::clamp(e.Periodicite, 0, 4));
  DBEditJour->setText(QString::fromStdString(Trim(e.Jour)));
  DBEditLibEcr->setText(QString::fromStdString(e.LibEcr));
  EditTiers->setText(QString::fromStdString(e.CptTiers));
  CheckBoxPerLib->setChecked(e.PerDansLib);
}

// ---- The line grid ----------------------------------------------------------------------------------------------

// Each line made again in the wait window, so that the labels shown follow the entry label and the period box as
// typed; not while the schedule's own data wait for their post (it builds the lines again), nor on a record closed
// on a past exercise.
void TFormSaisieAboRepart::MettreAJourLibelles() {
  if (FFiche.Code.empty() || ModificationImpossible || CalculModifie(EnregAboRepart, FicheSaisie())) return;
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // The handler only shows the progress line by line; no due date is written. The labels
  // themselves are worked out by RafraichirLignes once the wait window is done.
  attente.SurTraitement = [this](TAttente* a) {
    for (const TEcheanceAbo& l : TAboRepart::LireEcheances(FFiche.Code))
      a->SetTexte(Format("Ecriture du %s, mise à jour du libellé", DateToStr(l.Date).c_str()));
  };
  attente.Executer();
  RafraichirLignes();
}

// Reads the due dates and their states again and refills the grid. Entry r of FLignes, entry r of
// FEtats and grid row r must be the same line, as the click and edit handlers go from a row number
// straight to both vectors. References into FLignes do not survive this call.
void TFormSaisieAboRepart::RafraichirLignes() {
  FLignes = FFiche.Code.empty() ? std::vector<TEcheanceAbo>() : TAboRepart::LireEcheances(FFiche.Code);
  const std::vector<TAboRepart::TEtatLigne> etats =
      FFiche.Code.empty() ? std::vector<TAboRepart::TEtatLigne>() : TAboRepart::EtatsLignes(FFiche.Code, CheckBoxPerLib->isChecked());
  // A line without entry shows the label its entry would get from the labels as typed.
  const std::string lib = Trim(DBEditLib->text().toStdString()), libEcr = Trim(DBEditLibEcr->text().toStdString());
  // The state of each line by its ARD_CODE, in the grid's order.
  FEtats.assign(FLignes.size(), TAboRepart::TEtatLigne());
  QTableWidget& g = *DBAdvGridDetail;
  // Filling cells emits itemChanged, which would be handled as amounts typed by the user and would
  // start another refresh.
  const QSignalBlocker bloque(g);
  g.setRowCount(0);
  for (size_t i = 0; i < FLignes.size(); ++i) {
    const TEcheanceAbo& l = FLignes[i];
    // States are matched by ArdCode, not by position, so the two readings need not come in the
    // same order. A line with no state found keeps the default one.
    for (const TAboRepart::TEtatLigne& e : etats)
      if (e.ArdCode == l.ArdCode) FEtats[i] = e;
    // A line that already has an entry keeps the label read with its state. For the others the
    // periodicity is that of FFiche, the one the displayed schedule was built with, while both
    // labels and the period box come from the screen.
    if (!FEtats[i].AvecEcriture) FEtats[i].Lib = GestionLibelle(l.Date, lib, libEcr, FFiche.Periodicite, CheckBoxPerLib->isChecked());
    const TAboRepart::TEtatLigne& etat = FEtats[i];
    const int r = g.rowCount();
    g.insertRow(r);
    const auto cellule = [&g, r, &etat](int c, const std::string& Texte, bool Modifiable = false) {
      auto* item = new QTableWidgetItem(QString::fromStdString(Texte));
      if (!Modifiable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c == colMontant) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The validated state is tested first because it wins: a line both validated and locked
      // shows the validated colour.
      if (etat.LigneValidee) item->setBackground(CouleurValidee());
      else if (etat.SaisieImpossible) item->setBackground(CouleurFigee());
      g.setItem(r, c, item);
    };
    cellule(colIndicateur, "");
    cellule(colDate, KELFormater::Date(l.Date));
    cellule(colLib, etat.Lib);
    // The amount is the one cell left editable; whether an edit can start at all depends on the
    // triggers set by AdapterAuType.
    cellule(colMontant, TexteMontant(l.Montant), true);
    cellule(colMasque, "...");
    cellule(colDateGen, etat.DateGen > 0 ? KELFormater::Date(etat.DateGen) : std::string());
    cellule(colCollab, etat.CollabGen);
    cellule(colSaisieImpossible, etat.SaisieImpossible ? "1" : "0");
    cellule(colValidee, etat.LigneValidee ? "1" : "0");
  }
}

void TFormSaisieAboRepart::MontantLigneSaisi(int r, const std::string& Texte) {
  // The call was deferred, so the lines may have been reloaded since the cell was edited; a row
  // that no longer exists is dropped.
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  Executer([this, r, &Texte] {
    if (FEtats[r].SaisieImpossible) {
      Avertir("Opération impossible. Certaines lignes comportent des écritures ! Veuillez les supprimer.");
      // The refused text is still in the cell; refilling the grid brings the stored amount back.
      // The same is done below for text that is no valid amount.
      RafraichirLignes();
      return;
    }
    // Accepts the point as decimal sign and spaces between thousands: "1 234.5" becomes "1234,5"
    // before conversion. Text that does not convert, or a negative value, is dropped without a
    // message.
    std::string t = Texte;
    for (char& c : t)
      if (c == '.') c = ',';
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    double v = 0;
    if (!TryStrToFloat(t, v) || v < 0) {
      RafraichirLignes();
      return;
    }
    // The code is kept aside because the refresh that follows replaces FLignes; it is still needed
    // to total the template of that line.
    const int32_t ard = FLignes[r].ArdCode;
    TAboRepart::EcrireMontantEcheance(ard, KELFormater::ArrondiMonnetaire(v));
    RafraichirLignes();
    // A template that no longer adds up to its line is entered again.
    if (TAboRepart::CalculerTotal(ard) != FLignes[r].Montant) MasqueLigne(r);
  });
}

void TFormSaisieAboRepart::MasqueLigne(int Ligne) {
  // With no line yet, or with changes that call for a new schedule, the click posts the record
  // instead of opening the template. The row clicked may not exist in the rebuilt schedule, so the
  // user clicks again.
  if (FLignes.empty() || CalculModifie(EnregAboRepart, FicheSaisie())) {
    Enregistrer();
    return;
  }
  if (Ligne < 0 || Ligne >= static_cast<int>(FLignes.size())) return;
  const TEcheanceAbo& l = FLignes[Ligne];
  if (l.Montant <= Currency()) {
    Avertir("Le montant de l'échéance ne peut être égale à 0.");
    DBAdvGridDetail->setFocus();
    return;
  }
  if (FEtats[Ligne].SaisieImpossible) {
    Avertir("Modification du paramétrage impossible. Veuillez supprimer l'écriture.");
    return;
  }
  // The template window takes its context from these four fields, which must be set before it is
  // shown. ParametrerPremiereEcheance sets the same ones.
  FMasque.FAppel = FFiche.Type;
  FMasque.FCode = l.ArdCode;
  FMasque.FCpt488X = FCpt488X;
  FMasque.FCptCode = Trim(EditTiers->text().toStdString());
  // The template is carried to the following due dates only when the window was accepted and asked
  // for it. The refresh comes last, since l refers into FLignes.
  if (FMasque.AfficherFeuille() == mrOk && FMasque.FValiderEcheance) TAboRepart::AppliquerMasqueSuivantes(l.ArdCode);
  RafraichirLignes();
}

void TFormSaisieAboRepart::ParametrerPremiereEcheance() {
  if (FFiche.Code.empty()) return;
  // Opens the template window for one due date after another until none lacks a template, which
  // the 0 signals. The query is made afresh each time, so when a template has been carried to the
  // following dates they are not asked for. A cancel goes round again too, and the query decides
  // which date comes next.
  for (int32_t ard; (ard = TAboRepart::PremiereEcheanceSansMasque(FFiche.Code)) != 0;) {
    FMasque.FAppel = FFiche.Type;
    FMasque.FCode = ard;
    FMasque.FCpt488X = FCpt488X;
    FMasque.FCptCode = Trim(EditTiers->text().toStdString());
    const int r = FMasque.AfficherFeuille();
    if (r == mrOk && FMasque.FValiderEcheance) TAboRepart::AppliquerMasqueSuivantes(ard);
    // A window that gives no answer (none can be shown) must not loop.
    if (r != mrOk && r != mrCancel) break;
  }
  RafraichirLignes();
}

// ---- Posting ------------------------------------------------------------------------------------------------------

void TFormSaisieAboRepart::Refuser(QWidget* Champ, const std::string& Message) {
  // The message comes first: the focus is set once its window has closed, so that it ends up on
  // the field. A null field gives the message alone.
  Avertir(Message);
  if (Champ) Champ->setFocus();
}

// Gives true when the account is accepted, or when it was absent and has been opened on the spot.
// It leaves the text alone; the handler for leaving the field is what clears a refused value.
bool TFormSaisieAboRepart::VerifierTiers(const std::string& Tiers) {
  const TControleFicheAbo c = ControlerTiers(Tiers);
  if (c.Issue == icaErreur) {
    Refuser(EditTiers, c.Message);
    return false;
  }
  if (c.Issue == icaTiersAbsent && !OuvrirCompteAbsent(Tiers)) {
    EditTiers->setFocus();
    return false;
  }
  return true;
}

bool TFormSaisieAboRepart::VerifierJournal(const std::string& Journal) {
  const TControleFicheAbo c = ControlerJournal(Journal);
  if (c.Issue == icaErreur) {
    Refuser(DBEditJnl, c.Message);
    return false;
  }
  if (c.Issue == icaJournalAbsent) {
    if (!Demander("Ce journal n'existe pas. Souhaitez-vous le créer ?")) {
      DBEditJnl->setFocus();
      return false;
    }
    // Reached only after a yes, so accepting an unknown code on leaving the field creates the
    // journal at once, before the record itself is posted.
    CreerJournal(Journal);
  }
  return true;
}

// Turns the field number of a check into its widget. A number not listed gives null, so callers
// test the result before setting the focus.
QWidget* TFormSaisieAboRepart::Champ(int32_t Champ) const {
  switch (Champ) {
    case cfaLib: return DBEditLib;
    case cfaTiers: return EditTiers;
    case cfaMontant: return DBEditMontant;
    case cfaDeb: return MaskEditDeb;
    case cfaFin: return MaskEditFin;
    case cfaJnl: return DBEditJnl;
    case cfaJour: return DBEditJour;
    default: return nullptr;
  }
}

bool TFormSaisieAboRepart::Verifier(TFicheAboRepart& f) {
  // A date typed that is none is refused, never taken for no date.
  for (QLineEdit* e : {MaskEditDeb, MaskEditFin}) {
    // A field holding only its separators has no digit and counts as blank. As soon as one digit
    // is there, the text must read as a date, so a half typed "12/0" is refused.
    TDateTime d = 0;
    bool chiffres = false;
    for (QChar c : e->text()) chiffres = chiffres || c.isDigit();
    if (chiffres && !LireDate(e, d)) {
      Refuser(e, "Veuillez saisir une date correcte (JJ/MM/AAAA) !");
      return false;
    }
  }
  // Remembers the yes to the question on the day, so that the next round of the check does not ask
  // it again.
  bool jourConfirme = false;
  for (;;) {
    // The whole check is run again after each problem settled by the user, so an unknown account,
    // then an unknown journal, then the day are dealt with one by one. The loop ends on an
    // accepted record, an error or a refusal.
    const TControleFicheAbo c = ControlerFiche(f, EnregAboRepart, jourConfirme);
    QWidget* champ = Champ(c.Champ);
    const auto echec = [champ] {
      if (champ) champ->setFocus();
      return false;
    };
    switch (c.Issue) {
      case icaOk: return true;
      case icaErreur: Refuser(champ, c.Message); return false;
      case icaTiersAbsent:
        if (!OuvrirCompteAbsent(Trim(f.Tiers))) return echec();
        break;
      case icaJournalAbsent:
        if (!Demander("Ce journal n'existe pas. Souhaitez-vous le créer ?")) return echec();
        CreerJournal(f.Jnl);
        break;
      case icaQuestionJour:
        if (!Demander("Le jour de passage d'écriture indiqué est supérieur au jour de fin, êtes-vous sûr ?")) return echec();
        jourConfirme = true;
        break;
    }
  }
}

// True means that the caller may go on, not that something was written: a blank record and an
// unchanged one give true as well. Callers look at SortirSansEnregistrer to recognise the blank
// case. False means that a check or the user refused, and the form must stay on the record.
bool TFormSaisieAboRepart::Enregistrer() {
  TFicheAboRepart f = FicheSaisie();
  // Only this copy is rounded, 12,50 becoming 13. The comparison with the stored record further
  // down reads the fields again, otherwise a stored amount with cents would look changed in a
  // dossier kept without them.
  if (MontantsSansCentimes()) f.Montant = Currency::DepuisDouble(std::round(f.Montant.EnDouble()));
  // No label, no third party and no amount together mean that the record is given up. Nothing is
  // written here; Fermer deletes it if it was already stored.
  if (f.Lib.empty() && f.Tiers.empty() && f.Montant == Currency()) {
    SortirSansEnregistrer = true;
    return true;
  }
  SortirSansEnregistrer = false;
  // A stored record shown as it is has nothing to post: it is neither checked nor written again (its amount keeps
  // its last decimal, a record closed on N-X is not warned about).
  if (!FNouvelle && MemeFiche(FicheSaisie(), FFicheStockee)) return true;
  if (ModificationImpossible) {
    Avertir("Il est impossible de modifier les paramètres d'un abonnement ou une répartition portant sur N-X !");
    // Only the comment stays as typed.
    const std::string commentaire = f.Commentaire;
    // Text and flag are saved before Charger, which overwrites the comment field and lowers the
    // flag. The flag is put back after setPlainText, which raises it.
    const bool modifie = FCommentaireModifie;
    Charger(FFiche);
    DBRichEditCommentaire->setPlainText(QString::fromStdString(TexteVisibleCommentaire(commentaire)));
    FCommentaireModifie = modifie;
    // Starts again from the reloaded record so that none of the other typed fields gets written; a
    // document linked or unlinked meanwhile is already in FFiche and is saved with the comment.
    f = FFiche;
    f.Commentaire = commentaire;
    TAboRepart::EcrireFiche(f);
    FFiche = f;
    FFicheStockee = f;
    return true;
  }
  if (!Verifier(f)) return false;
  // Decides whether the due dates must be built again. A new record needs them too, but has no
  // earlier schedule to lose, so it skips the refusals and questions that follow.
  const bool modifie = FNouvelle || CalculModifie(EnregAboRepart, f);
  if (modifie && !FNouvelle) {
    bool refus = false;
    if (ModifiePortantSurNX(EnregAboRepart, f)) {
      Avertir("Des informations telles que le montant, le type, la périodicité, les dates ou le jour de passage des "
              "écritures ne peuvent être modifiées pour un abonnement ou une répartition portant sur N-X !");
      ComboBoxPeriodicite->setCurrentIndex(std::clamp(EnregAboRepart.Periodicite, 0, 4));
      refus = true;
    } else {
      // The order goes from refusal to question: a non-zero state of the entries forbids the
      // change, entries that may be removed need a yes to their deletion, and with no entry a yes
      // to the rebuild is asked when the former amount was not zero.
      bool saisies = false;
      const int32_t etat = TAboRepart::EtatEcrituresAbo(f.Code, saisies);
      EcrituresSaisies = saisies;
      if (etat != 0) {
        Avertir(TAboRepart::MessageEtatEcritures(etat));
        refus = true;
      } else if (saisies) {
        refus = !Demander("Des écritures ont été comptabilisées sur cette période. \r\nCette opération va les supprimer. "
                          "Etes-vous sûr ?");
      } else if (EnregAboRepart.Montant != Currency()) {
        refus = !Demander("L'abonnement ou la répartition a été modifié. \r\nCette opération va le recréer. Etes-vous "
                          "sûr de vouloir continuer?");
      }
    }
    // Nothing has been written yet, so putting the fields back is enough to agree with the stored
    // record again. The false keeps the form from closing or moving to another record.
    if (refus) {
      RestaurerEnreg();
      if (f.Type == tarAbonnement) BitBtnParam->setVisible(false);
      return false;
    }
  }
  TAboRepart::EcrireFiche(f);
  // The record is read back so that FFiche and FFicheStockee hold what the table really kept, not
  // what was typed; the next comparison for changes relies on it.
  TAboRepart::LireFiche(f.Code, FFiche);
  FFicheStockee = FFiche;
  FNouvelle = false;
  if (modifie) {
    TAttente attente;
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    // The handler captures local variables by reference, so the work must be finished when
    // Executer returns. The clean-up of templates after it also expects the new schedule to be in
    // place.
    attente.SurTraitement = [&](TAttente* a) {
      TAboRepart::AttenteCreationDetailSurTraitement(f.Code, [a](const std::string& t) { a->SetTexte(t); });
    };
    attente.Executer();
    TAboRepart::SupprimerMasquesVides();
  }
  // Renewed only after the rebuild. With the old snapshot CalculModifie would still see a change,
  // and a click on a line would post again instead of opening its template.
  EnregAboRepart = MemoriserEnreg(FFiche);
  ModificationImpossible = FicheCloturee(FFiche);
  RafraichirLignes();
  return true;
}

// ---- Commands ---------------------------------------------------------------------------------------------------

void TFormSaisieAboRepart::ParametrageEcriture() {
  // Pending changes are posted first, and the templates then asked for are those of the lines that
  // have none. The rest of the method handles a record already up to date, whose template is
  // entered again from the first line.
  if (CalculModifie(EnregAboRepart, FicheSaisie()) || FNouvelle) {
    if (Enregistrer()) ParametrerPremiereEcheance();
    return;
  }
  bool saisies = false;
  const int32_t etat = TAboRepart::EtatEcrituresAbo(FFiche.Code, saisies);
  EcrituresSaisies = saisies;
  if (etat != 0) {
    Avertir(TAboRepart::MessageEtatEcritures(etat));
    return;
  }
  if (saisies && !Demander("Des écritures ont été comptabilisées sur cette période. \r\nCette opération va les supprimer. "
                           "Etes-vous sûr ?"))
    return;
  if (TAboRepart::LireEcheances(FFiche.Code).empty()) TAboRepart::AttenteCreationDetailSurTraitement(FFiche.Code);
  // The entries must go before the template is opened, and the states be read again after that:
  // MasqueLigne refuses a line that FEtats still marks as locked by its entry.
  TAboRepart::SupprimerEcrituresFiche(FFiche.Code);
  RafraichirLignes();
  if (!FLignes.empty()) MasqueLigne(0);
}

void TFormSaisieAboRepart::Chercher() {
  if (Trim(DBEditLib->text().toStdString()).empty()) {
    Refuser(DBEditLib, "Veuillez renseigner le libellé !");
    return;
  }
  // The current record is posted and its missing templates asked for before the chooser opens; a
  // refusal cancels the search.
  if (!Enregistrer()) return;
  if (!SortirSansEnregistrer) ParametrerPremiereEcheance();
  // An edit that is not shown, used to carry the code in and out of the chooser, so that
  // cancelling leaves the form's own code field untouched.
  QLineEdit code;
  code.setText(DBEditCode->text());
  if (!ChoisirFiche(code)) return;
  TFicheAboRepart fiche;
  if (TAboRepart::LireFiche(Trim(code.text().toStdString()), fiche)) {
    // Without this, leaving a new record for a stored one would make the next post treat the
    // latter as new and rebuild its schedule without asking. A code that cannot be read changes
    // nothing.
    FNouvelle = false;
    Charger(fiche);
  }
}

// Sens is -2 for the first record, -1 for the previous, 1 for the next and 2 for the last.
void TFormSaisieAboRepart::Naviguer(int Sens) {
  if (!Enregistrer()) return;
  if (!SortirSansEnregistrer) ParametrerPremiereEcheance();
  // Read after the post, so that a record just created is in the list and can be located.
  const std::vector<TFicheAboRepart> fiches = TAboRepart::LireFiches();
  if (fiches.empty()) return;
  int i = -1;
  for (size_t k = 0; k < fiches.size(); ++k)
    if (fiches[k].Code == FFiche.Code) i = static_cast<int>(k);
  const int n = static_cast<int>(fiches.size());
  // The clamp stops at both ends: on index 4 of 5 records, 1 gives 5, brought back to 4, and the
  // method returns as nothing changes. When the current record is not in the list i is -1, and a
  // single step goes to the first one.
  const int cible = Sens == -2 ? 0 : Sens == 2 ? n - 1 : std::clamp(i < 0 ? 0 : i + Sens, 0, n - 1);
  if (cible == i) return;
  FNouvelle = false;
  Charger(fiches[cible]);
}

void TFormSaisieAboRepart::Ecritures() {
  if (Trim(DBEditLib->text().toStdString()).empty()) {
    Refuser(DBEditLib, "Veuillez renseigner le libellé !");
    return;
  }
  // Entries need a stored record, so a refused post stops here, and so does a blank one, which
  // gives true without being written.
  if (!Enregistrer() || SortirSansEnregistrer) return;
  ParametrerPremiereEcheance();
  FGeneration.FSituation = false;
  FGeneration.FDateDeb = DebutExercice();
  // The period differs by type: a spreading stops at the end of the current exercise, a
  // subscription runs to the end of the following one. Edition uses the same bounds, so that the
  // print covers the entries generated here.
  FGeneration.FDateFin = FFiche.Type == tarRepartition ? FinExercice() : FinExerciceNPlus(1);
  FGeneration.FAppel = FFiche.Type == tarAbonnement;
  FGeneration.AfficherFeuille(FFiche.Code);
  // The generation window works on this record's entries, so the states, dates and colours of the
  // lines are read again when it closes.
  RafraichirLignes();
  BitBtnParam->setVisible(false);
}

// Prints from FFiche without posting, so changes still in the fields are not taken into account.
// Setting both code bounds to the same code limits the print to this record.
void TFormSaisieAboRepart::Edition() {
  if (FFiche.Code.empty()) return;
  TParamEditionAbo& p = FSuivi.Parametres;
  p.FDateDeb = DebutExercice();
  p.FDateFin = FFiche.Type == tarRepartition ? FinExercice() : FinExerciceNPlus(1);
  p.FCodeDeb = p.FCodeFin = FFiche.Code;
  p.FPeriodicite = FFiche.Periodicite;
  p.FTypeEdition = FFiche.Type;
  if (FSuivi.LancerEdition()) FSuivi.Previsualiser();
  else Avertir("Il n'y a aucune donnée à imprimer !");
}

// ---- Closing ------------------------------------------------------------------------------------------------------

bool TFormSaisieAboRepart::Fermer() {
  if (!Enregistrer()) return false;
  if (SortirSansEnregistrer) {
    // Emptying the label, the third party and the amount of a stored record and closing therefore
    // deletes it. A new one was not written, so there is nothing to delete.
    if (!FNouvelle && !FFiche.Code.empty()) TAboRepart::SupprimerFiche(FFiche.Code);
    FFiche = TFicheAboRepart();
  } else {
    ParametrerPremiereEcheance();
  }
  // The journal, third party, amount and date proposed for this opening are dropped, so that the
  // next new record does not start with them. A refused close returns earlier and keeps them.
  FJournal.clear();
  FTiers.clear();
  FMtAboRepart = Currency();
  FDateAboRepart = 0;
  return true;
}

void TFormSaisieAboRepart::reject() {
  // Escape, the close box and "&Fermer" go through the closing rules; a refused post keeps the form open.
  // A fault of the data, once shown, does not keep the form open.
  bool ferme = false, erreur = true;
  // The flag erreur starts true and is lowered only after Fermer has returned. An exception shown
  // by Executer leaves it true, which distinguishes a fault, where the form closes, from a
  // refusal, where it stays open.
  Executer([this, &ferme, &erreur] {
    ferme = Fermer();
    erreur = false;
  });
  if (ferme || erreur) TFicheBDD::reject();
}

bool TFormSaisieAboRepart::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == ComboBoxPeriodicite && Event->type() == QEvent::KeyPress) {
    // A letter typed would pick the periodicity it begins; only the arrows and the list's own keys choose.
    const auto* k = static_cast<QKeyEvent*>(Event);
    // Arrow keys carry no text, and Return carries a control character that is not printable, so
    // they pass; letters, digits and the space are swallowed.
    if (!k->text().isEmpty() && k->text().at(0).isPrint()) return true;
  }
  if (Objet == DBAdvGridDetail->viewport() && Event->type() == QEvent::Wheel) {
    const auto* w = static_cast<QWheelEvent*>(Event);
    const int delta = w->angleDelta().y();
    const int r = DBAdvGridDetail->currentRow();
    if (delta != 0 && DBAdvGridDetail->rowCount() > 0) {
      // The wheel moves the current row by one instead of scrolling: turning down from row 3 gives
      // 4, turning up gives 2, and both ends hold. With no current row, -1 is brought to row 0.
      const int cible = std::clamp(r + (delta < 0 ? 1 : -1), 0, DBAdvGridDetail->rowCount() - 1);
      // With no current cell the column is -1 too, which would not select anything; it becomes 0.
      DBAdvGridDetail->setCurrentCell(cible, std::max(0, DBAdvGridDetail->currentColumn()));
    }
    // The event is consumed even when the row does not move, so the table does not scroll in
    // addition.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
