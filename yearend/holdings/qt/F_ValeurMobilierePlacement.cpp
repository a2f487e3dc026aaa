// The security card (see F_ValeurMobilierePlacement.h).
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/qt/MenuGEDFiche.h"
#include "ui/qt/ChoixEnreg.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/holdings/CessionVMP.h"
#include "yearend/holdings/MouvementsVMP.h"
#include "yearend/holdings/VMP.h"
#include "yearend/holdings/qt/F_RappComptaVMP_ChoixEdition.h"
#include "yearend/holdings/qt/F_VMP_ChoixEdition.h"
#include "yearend/holdings/qt/F_VMP_RecupMouvement.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

namespace {

// Shows one security with its movement lines, lets them be edited in the grid and stores the
// changes through the holdings functions. Charger reads the card into FFiche and the lines into
// FLignes, which matches the grid row for row; RemplirGrille redraws the grid from it and Calculer
// refreshes the figures. An edited cell marks its row in FLigneModifiee, and EnregistrerLigne must
// store or drop that line before the card adds a line, changes security or closes. FRemplissage is
// raised while the code itself writes to the widgets, so that their signals are not taken for the
// user's input.
QString QFiche(const std::string& S) { return QString::fromStdString(S); }
std::string MontantFiche(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }
// Five decimals with the thousands grouped, as the figures of the card show shares and prices.
std::string Nombre5Fiche(double V) { return QLocale(QLocale::French).toString(V, 'f', 5).toStdString(); }

QLineEdit* EditFiche(QWidget* Parent, const char* Nom, bool LectureSeule = false) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setReadOnly(LectureSeule);
  return e;
}
QLabel* ChiffreFiche(QWidget* Parent, const char* Nom) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

double LireNombreFiche(const QString& Texte, bool& Ok) {
  QString t = Texte.trimmed();
  t.remove(QChar(' '));
  t.remove(QChar(0x00A0));
  t.remove(QChar(0x202F));
  t.replace(',', '.');
  if (t.isEmpty()) {
    Ok = true;
    return 0;
  }
  return t.toDouble(&Ok);
}

std::string TexteModeFiche(const std::string& Mode) {
  if (Mode == "A") return "Achat";
  if (Mode == "C") return "Cession";
  return "";
}
// The first letter decides, so both the full word shown in the grid and a single typed letter give
// the code: "Achat" and "a" give "A". Another text is returned in upper case and not emptied.
std::string CodeModeFiche(const QString& Texte) {
  const QString t = Texte.trimmed().toUpper();
  if (t.startsWith('A')) return "A";
  if (t.startsWith('C')) return "C";
  return t.toStdString();
}

// The grid's editors: the date takes digits and "/", the mode "A" or "C" in upper case, the amount and the
// quantity digits, "," and "." (turned into ","); the other columns any text.
class TDelegueLignesVMP : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The base class chooses the editor, and one that is not a QLineEdit is returned unchanged.
    QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
    auto* e = qobject_cast<QLineEdit*>(w);
    if (e == nullptr) return w;
    const int c = Index.column();
    // The patterns limit the characters, not the form of the value: the date, the amount and the
    // quantity are interpreted when LireLigneGrille reads the cells.
    const char* motif = c == TFormValeurMobilierePlacement::colDate   ? "[0-9/]*"
                        : c == TFormValeurMobilierePlacement::colMode ? "[AaCc]?"
                        : (c == TFormValeurMobilierePlacement::colMontant || c == TFormValeurMobilierePlacement::colQuantite)
                            ? "[0-9,.]*"
                            : nullptr;
    // The validator belongs to the editor and is freed with it, as a new editor is made for each
    // edit.
    if (motif != nullptr) e->setValidator(new QRegularExpressionValidator(QRegularExpression(motif), e));
    if (c == TFormValeurMobilierePlacement::colMode || c == TFormValeurMobilierePlacement::colMontant ||
        c == TFormValeurMobilierePlacement::colQuantite)
      QObject::connect(e, &QLineEdit::textEdited, e, [e, c](const QString& Texte) {
        // Upper case for "a" or "c" and a comma for a point each replace one character by one, so
        // the saved cursor position still fits the new text.
        const int curseur = e->cursorPosition();
        e->setText(c == TFormValeurMobilierePlacement::colMode ? Texte.toUpper() : QString(Texte).replace('.', ','));
        e->setCursorPosition(curseur);
      });
    return w;
  }
};

QLabel* Legende(QWidget* Parent, const char* Texte, const char* Aide, const QColor& Couleur) {
  auto* l = new QLabel(QString::fromUtf8(Texte), Parent);
  l->setToolTip(QString::fromUtf8(Aide));
  // An invalid colour, the QColor() given for some captions, leaves the default background.
  if (Couleur.isValid())
    l->setStyleSheet(QString("QLabel { background-color: rgb(%1, %2, %3); }").arg(Couleur.red()).arg(Couleur.green()).arg(Couleur.blue()));
  return l;
}

}  // namespace

TFormValeurMobilierePlacement::TFormValeurMobilierePlacement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormValeurMobilierePlacement");
  setWindowTitle(QString::fromUtf8("Valeurs mobilières de placement"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  EditCategorie = EditFiche(this, "EditCategorie", true);
  EditCategorie->setStyleSheet("QLineEdit { background-color: rgb(255, 255, 128); }");
  EditLibelle = EditFiche(this, "EditLibelle");
  EditLibelle->setMaxLength(64);
  EditCompte = EditFiche(this, "EditCompte");
  EditCompte->setToolTip(QString::fromUtf8("Le compte comptable correspond au n° de compte de la VMP dans la comptabilité, ce "
                                           "compte sert pour récupérer les mouvements de compte de la VMP."));
  EditCompteProv = EditFiche(this, "EditCompteProv");
  LabelLibCompteProv = new QLabel(this);
  LabelLibCompteProv->setObjectName("LabelLibCompteProv");
  CheckBoxPasGenExtra = new QCheckBox(QString::fromUtf8("Ne pas générer les extra-comptables"), this);
  CheckBoxPasGenExtra->setObjectName("CheckBoxPasGenExtra");
  CheckBoxPasGenExtra->setToolTip(QString::fromUtf8(
      "Génération des extra comptables des plus ou moins-values latentes : si la VMP ne doit pas impacter la base imposable, "
      "les extra comptables SXR (Réintégration) et SXS (Déduction) ne seront plus générés"));
  EditDernierCours = EditFiche(this, "EditTauxDernierCours");
  // The price and the provision take figures only, as a numeric field does: a letter is stopped at the key.
  const auto chiffres = [](QLineEdit* E) {
    // An optional minus, digits and spaces, then at most one separator with its decimals: "-1
    // 234,5" is accepted and "1,2,3" is not.
    E->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9 ]*([.,][0-9]*)?"), E));
  };
  chiffres(EditDernierCours);
  MaskEditDate = EditFiche(this, "MaskEditDate");
  // The day and month places require a digit and those of the year only permit one;
  // EnregistrerDateCours checks that the result is a date.
  MaskEditDate->setInputMask("99/99/0000;_");
  EditMonnaieProvOuv = EditFiche(this, "EditMonnaieProvOuv");
  chiffres(EditMonnaieProvOuv);
  EditMonnaieProvClot = EditFiche(this, "EditMonnaieProvClot", true);
  EditMonnaieDotExercice = EditFiche(this, "EditMonnaieDotExercice", true);
  EditMonnaieRepExercice = EditFiche(this, "EditMonnaieRepExercice", true);
  LabelNbrTitre = ChiffreFiche(this, "LabelNbrTitre");
  LabelMtPortefeuille = ChiffreFiche(this, "LabelMtPortefeuille");
  LabelMonnaieTotalSituationIntermediaire = ChiffreFiche(this, "LabelMonnaieTotalSituationIntermediaire");
  LabelMonnaieTotalDateCloture = ChiffreFiche(this, "LabelMonnaieTotalDateCloture");
  LabelMonnaiePlusMoinsValue = ChiffreFiche(this, "LabelMonnaiePlusMoinsValue");
  LabelMonnaieMtValueLatente = ChiffreFiche(this, "LabelMonnaieMtValueLatente");
  LabelMonnaieSoldeTheoriqueCpt = ChiffreFiche(this, "LabelMonnaieSoldeTheoriqueCpt");

  DBGridVMP = new QTableWidget(0, NbColonnes, this);
  DBGridVMP->setObjectName("DBGridVMP");
  DBGridVMP->setHorizontalHeaderLabels({"Date", QString::fromUtf8("Libellé"), QString::fromUtf8("Pièce"), "Mode", "Montant",
                                        QString::fromUtf8("Quantité"), "Prix unitaire", ""});
  DBGridVMP->setSelectionMode(QAbstractItemView::SingleSelection);
  // setItemDelegate does not take ownership, so the grid is also given as the parent to free the
  // delegate.
  DBGridVMP->setItemDelegate(new TDelegueLignesVMP(DBGridVMP));
  DBGridVMP->setColumnWidth(colPMV, 24);
  DBGridVMP->installEventFilter(this);
  DBGridVMP->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* menuGrille = new QMenu(this);
  ActionAjouter = menuGrille->addAction("&Ajouter");
  ActionSupprimer = menuGrille->addAction("&Supprimer");
  menuGrille->addSeparator();
  ActionGenerationCession = menuGrille->addAction(QString::fromUtf8("Génération écriture de +/- value de cession..."));
  ActionSuppressionCession = menuGrille->addAction(QString::fromUtf8("Suppression écriture de +/- value de cession..."));
  ActionSuppressionAnteriorite = menuGrille->addAction(QString::fromUtf8("Suppression antériorité..."));
  connect(DBGridVMP, &QWidget::customContextMenuRequested, this,
          [this, menuGrille](const QPoint& P) { menuGrille->popup(DBGridVMP->viewport()->mapToGlobal(P)); });

  BitBtnAjouter = BoutonFiche(this, "BitBtnAjouter", "&Ajouter (+)");
  BitBtnSupprimer = BoutonFiche(this, "BitBtnSupprimer", "&Supprimer (-)");
  BitBtnRecupMvts = BoutonFiche(this, "BitBtnRecupMvts", "&Récup. Mvts");
  BitBtnEcrCession = BoutonFiche(this, "BitBtnEcrCession", "Ec&r. Cession...");
  BitBtnEdition = BoutonFiche(this, "BitBtnEdition", "&Edition");
  auto* menuEdition = new QMenu(BitBtnEdition);
  ActionEditionVMP = menuEdition->addAction(QString::fromUtf8("Edition valeur mobilières de placement..."));
  ActionEditionRapprochement = menuEdition->addAction(QString::fromUtf8("Edition rapprochement Compta/VMP..."));
  BitBtnEdition->setMenu(menuEdition);
  BitBtnFermer = BoutonFiche(this, "BitBtnFermer", "&Fermer");
  BitBtnChoixCompte = BoutonFiche(this, "BitBtnChoixCompte", "...");
  BitBtnChoixCompteProv = BoutonFiche(this, "BitBtnChoixCompteProv", "...");
  BitBtnPremier = BoutonFiche(this, "BitBtnPremier", "|<");
  BitBtnPrecedent = BoutonFiche(this, "BitBtnPrecedent", "<");
  BitBtnSuivant = BoutonFiche(this, "BitBtnSuivant", ">");
  BitBtnDernier = BoutonFiche(this, "BitBtnDernier", ">|");
  BitBtnChercher = BoutonFiche(this, "BitBtnChercher", "&Chercher...");
  // Naviguer takes -2 and 2 for the first and last security, -1 and 1 for the neighbours. The
  // direction is copied into n because a lambda could not capture a structured binding before
  // C++20.
  for (const auto& [b, sens] : {std::pair{BitBtnPremier, -2}, {BitBtnPrecedent, -1}, {BitBtnSuivant, 1}, {BitBtnDernier, 2}}) {
    const int n = sens;
    connect(b, &QPushButton::clicked, this, [this, n] { ExecuterActionFenetre([this, n] { Naviguer(n); }); });
  }
  // The row carries the document link only; every other column is written by the card's own statements.
  FTableVMP = KELBdd::CreerTable("DB_D_REVISION", "VMP", "PrimaryKey", false, mcComplet);
  FTableVMP->SetName("TableVMP");
  // The document menu reaches the card through these functions: it gets the row and its key, puts
  // the row in edit and reports a change. They read CodeVMPEnCours when called, so the same menu
  // follows the card from one security to the next.
  TLienDocumentFiche lien;
  lien.Table = [this]() -> TMemTable* { return TableVMPDocument(); };
  lien.ChampDocument = "DAA_ID";
  lien.ChampInclus = "DOC_INCLUS_DA";
  lien.Origine = "DAZ-VMP";
  lien.Cle = [this] { return std::to_string(CodeVMPEnCours); };
  // Only a row being browsed is put in edit, so a second request does not disturb an edit under
  // way.
  lien.EnEdition = [this] {
    if (FTableVMP->State() == dsBrowse) FTableVMP->Edit();
  };
  lien.ApresChangement = [this] { EnregistrerDocument(); };
  DocumentGED = new TMenuGEDFiche(this, "RVMP", std::move(lien));
  // Both bounds are part of the range offered. The callers change the account only when this
  // returns true with an account other than the one shown.
  ChoisirCompte = [](const std::string& Debut, const std::string& Fin, std::string& Compte) {
    const KELValSQL& v = KELValSQLJet::Instance();
    return ChoisirCompteORI("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE >= " + v.Texte(Debut) + ") AND (CPT_CODE <= " +
                                v.Texte(Fin) + ") ORDER BY CPT_CODE",
                            Compte);
  };

  // Turns a method of the card into a slot run through ExecuterActionFenetre. The inner lambdas
  // hold the card and the method pointer by value, so the slot stays usable after the constructor
  // ends.
  const auto action = [this](void (TFormValeurMobilierePlacement::*F)()) {
    return [this, F] { ExecuterActionFenetre([this, F] { (this->*F)(); }); };
  };
  connect(BitBtnChoixCompte, &QPushButton::clicked, this, action(&TFormValeurMobilierePlacement::ChoisirCompteVMP));
  connect(BitBtnChoixCompteProv, &QPushButton::clicked, this, action(&TFormValeurMobilierePlacement::ChoisirCompteProvision));
  connect(BitBtnChercher, &QPushButton::clicked, this, action(&TFormValeurMobilierePlacement::Chercher));
  connect(BitBtnAjouter, &QPushButton::clicked, this, action(&TFormValeurMobilierePlacement::AjouterLigne));
  connect(BitBtnSupprimer, &QPushButton::clicked, this, action(&TFormValeurMobilierePlacement::SupprimerLigne));
  connect(ActionAjouter, &QAction::triggered, this, action(&TFormValeurMobilierePlacement::AjouterLigne));
  connect(ActionSupprimer, &QAction::triggered, this, action(&TFormValeurMobilierePlacement::SupprimerLigne));
  connect(BitBtnRecupMvts, &QPushButton::clicked, this, action(&TFormValeurMobilierePlacement::RecupererMouvements));
  connect(BitBtnEcrCession, &QPushButton::clicked, this, action(&TFormValeurMobilierePlacement::GenererCession));
  connect(ActionGenerationCession, &QAction::triggered, this, action(&TFormValeurMobilierePlacement::GenererCession));
  connect(ActionSuppressionCession, &QAction::triggered, this, action(&TFormValeurMobilierePlacement::SupprimerCession));
  connect(ActionSuppressionAnteriorite, &QAction::triggered, this, action(&TFormValeurMobilierePlacement::SupprimerAnteriorite));
  connect(ActionEditionVMP, &QAction::triggered, this, action(&TFormValeurMobilierePlacement::EditionVMP));
  connect(ActionEditionRapprochement, &QAction::triggered, this, action(&TFormValeurMobilierePlacement::EditionRapprochement));
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    // A wrong price date left by this click keeps the card open.
    if (FDateRefusee) return;
    close();
  });
  // itemChanged is also emitted when code alters a cell, hence the test: only a change made
  // outside a filling marks the row as waiting to be stored.
  connect(DBGridVMP, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (!FRemplissage) FLigneModifiee = Item->row();
  });
  // The line is stored when the cursor leaves the modified row for another one. Going from one
  // column to the next on the same row gives Avant equal to Ligne and stores nothing, so a line
  // can be filled in before it is checked.
  connect(DBGridVMP, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (FRemplissage || Avant < 0 || Avant == Ligne || FLigneModifiee != Avant) {
      ActualiserBoutons();
      return;
    }
    ExecuterActionFenetre([this] { EnregistrerLigne(); });
    ActualiserBoutons();
  });
  // Leaving the grid (its cell editors are part of it) stores the line being edited; a refused line takes the
  // focus back to its faulty column.
  FSortieGrille = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Avant, QWidget* Apres) {
    const auto dansGrille = [this](QWidget* W) { return W != nullptr && (W == DBGridVMP || DBGridVMP->isAncestorOf(W)); };
    // Apres is null when the focus leaves the application, and a message box is a window of its
    // own, outside the card's ancestry. Neither counts as leaving the grid, so the warning shown
    // for a refused line does not start another attempt to store it.
    if (FRemplissage || FLigneModifiee < 0 || !dansGrille(Avant) || Apres == nullptr || dansGrille(Apres) || !isAncestorOf(Apres))
      return;
    bool enregistree = true;
    ExecuterActionFenetre([this, &enregistree] { enregistree = EnregistrerLigne(); });
    if (!enregistree) DBGridVMP->setFocus();
  });
  // Each of these fields stores the whole card. editingFinished comes from the user's editing
  // only, whereas toggled also follows setChecked, so the check box alone has to test
  // FRemplissage.
  const auto fiche = [this] { ExecuterActionFenetre([this] { EnregistrerFiche(); }); };
  connect(EditLibelle, &QLineEdit::editingFinished, this, fiche);
  connect(EditCompte, &QLineEdit::editingFinished, this, fiche);
  connect(EditCompteProv, &QLineEdit::editingFinished, this, fiche);
  connect(EditMonnaieProvOuv, &QLineEdit::editingFinished, this, fiche);
  connect(CheckBoxPasGenExtra, &QCheckBox::toggled, this, [this, fiche] {
    if (!FRemplissage) fiche();
  });
  connect(EditDernierCours, &QLineEdit::editingFinished, this, [this] {
    ExecuterActionFenetre([this] {
      // A price left as shown (five decimals) keeps the one stored.
      if (EditDernierCours->text() == QFiche(Nombre5Fiche(FFiche.Cours))) return;
      bool ok = false;
      const double cours = LireNombreFiche(EditDernierCours->text(), ok);
      // A text that is no number, such as a lone "-", leaves the stored price and date as they
      // are.
      if (!ok || FFiche.Code == 0) return;
      EnregistrerCours(FFiche.Code, FFiche.DateCours, cours);
      // FFiche holds the price at the five decimals the field shows: 10,123456 is kept as
      // 10.12346. The comparison above then recognises a text left unchanged.
      FFiche.Cours = KELFormater::ArrondiDecimal(cours, 5);
      Calculer();
    });
  });
  connect(MaskEditDate, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { EnregistrerDateCours(); }); });

  auto* haut = new QGridLayout;
  haut->addWidget(new QLabel(QString::fromUtf8("Catégorie"), this), 0, 0);
  haut->addWidget(EditCategorie, 0, 1);
  haut->addWidget(new QLabel(QString::fromUtf8("Libellé"), this), 0, 2);
  haut->addWidget(EditLibelle, 0, 3);
  haut->addWidget(new QLabel(QString::fromUtf8("N° compte"), this), 1, 0);
  haut->addWidget(EditCompte, 1, 1);
  haut->addWidget(BitBtnChoixCompte, 1, 5);
  haut->addWidget(new QLabel(QString::fromUtf8("Compte de provision"), this), 1, 2);
  haut->addWidget(EditCompteProv, 1, 3);
  haut->addWidget(LabelLibCompteProv, 1, 4);
  haut->addWidget(BitBtnChoixCompteProv, 1, 6);
  haut->addWidget(CheckBoxPasGenExtra, 2, 0, 1, 3);
  haut->addWidget(new QLabel("Cours au ", this), 3, 0);
  haut->addWidget(MaskEditDate, 3, 1);
  haut->addWidget(EditDernierCours, 3, 2);

  auto* calcul = new QGroupBox(QString::fromUtf8("Calcul à la date de révision "), this);
  // Charger finds the box by this name to put the revision date in its title; without it findChild
  // would return null there.
  calcul->setObjectName("GroupBoxCalcul");
  auto* fc = new QFormLayout(calcul);
  fc->addRow(QString::fromUtf8("Nombre de titres"), LabelNbrTitre);
  fc->addRow(QString::fromUtf8("Montant du portefeuille"), LabelMtPortefeuille);
  fc->addRow(QString::fromUtf8("Total situation intermédiaire"), LabelMonnaieTotalSituationIntermediaire);
  fc->addRow(QString::fromUtf8("Total date de clôture"), LabelMonnaieTotalDateCloture);
  fc->addRow(QString::fromUtf8("Montant +/- value de cession"), LabelMonnaiePlusMoinsValue);
  fc->addRow(QString::fromUtf8("+/- value latente"), LabelMonnaieMtValueLatente);
  fc->addRow(QString::fromUtf8("Solde théorique du compte"), LabelMonnaieSoldeTheoriqueCpt);
  fc->addRow(QString::fromUtf8("Provision à l'ouverture"), EditMonnaieProvOuv);
  fc->addRow(QString::fromUtf8("Provision à la clôture"), EditMonnaieProvClot);
  fc->addRow(QString::fromUtf8("Dotation de l'exercice"), EditMonnaieDotExercice);
  fc->addRow(QString::fromUtf8("Reprise de l'exercice"), EditMonnaieRepExercice);

  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnPremier, BitBtnPrecedent, BitBtnSuivant, BitBtnDernier, BitBtnChercher, BitBtnAjouter, BitBtnSupprimer, BitBtnRecupMvts,
                         BitBtnEcrCession, BitBtnEdition})
    boutons->addWidget(b);
  boutons->addWidget(DocumentGED->Bouton);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* milieu = new QHBoxLayout;
  milieu->addWidget(DBGridVMP, 1);
  milieu->addWidget(calcul);
  auto* legende = new QHBoxLayout;
  legende->addWidget(Legende(this, "Ecritures N", "Les écritures de N apparaissent sur un fond blanc", QColor()));
  legende->addWidget(Legende(this, "N - x", "Les écritures de N-1 apparaissent sur un fond bleu", QColor(173, 211, 255)));
  legende->addWidget(
      Legende(this, "Manu. N", "Les lignes ajoutées manuellement apparaissent sur un fond vert", QColor(173, 211, 191)));
  legende->addWidget(Legende(this, "Ecr. > Rev.", "Les écritures supérieure à la date de révision apparaissent sur un fond gris",
                             QColor(215, 215, 215)));
  legende->addWidget(Legende(this, "Ecr. PMV",
                             "Les vmp en mode cession dont l'écriture a été générée apparaissent avec cette coche.", QColor()));
  legende->addStretch();
  auto* l = new QVBoxLayout(this);
  l->addLayout(haut);
  l->addLayout(milieu, 1);
  l->addLayout(legende);
  l->addLayout(boutons);
  resize(1000, 560);
  // A request to close goes through FermetureDemandee, which can refuse it while a line is not
  // accepted.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) { FermetureDemandee(CanClose); };
  ApresCreation();
}

// The focus moves while the children go: the grid's watch ends first.
TFormValeurMobilierePlacement::~TFormValeurMobilierePlacement() { QObject::disconnect(FSortieGrille); }

void TFormValeurMobilierePlacement::AfficherFeuille(const std::string& CategVMP, int32_t CodeVMP) {
  FFiche = LireFicheVMP(CodeVMP, CategVMP);
  Charger(CodeVMP);
  ExecuterModal(*this);
}

// Replaces the security shown. A document change still in edit is stored first: TableVMPDocument
// returns a row in edit without looking at the code, so the menu would otherwise go on working on
// the previous security's row.
void TFormValeurMobilierePlacement::Charger(int32_t CodeVMP) {
  EnregistrerDocument();
  CodeVMPEnCours = CodeVMP;
  // The synchronisation comes before the card and the lines are read, so that what is shown
  // includes its effect.
  SynchroniserAvecComptabilite(CodeVMP);
  FFiche = LireFicheVMP(CodeVMP);
  const std::string rev = DateToStr(DateRevision());
  setWindowTitle(QFiche("Valeurs mobilières de placement au " + rev));
  findChild<QGroupBox*>("GroupBoxCalcul")->setTitle(QFiche("Calcul au " + rev + " "));
  FRemplissage = true;
  EditCategorie->setText(QFiche(FFiche.Categ));
  EditLibelle->setText(QFiche(FFiche.Lib));
  EditCompte->setText(QFiche(FFiche.Cpt));
  // A security without its own provision account shows the one of the settings. EnregistrerFiche
  // does the reverse and stores an empty account when the text equals that default, so such a
  // security follows a later change of the settings.
  const std::string defautProv = CompleterZerosCompte(LireParamVMP().Provision);
  EditCompteProv->setText(QFiche(FFiche.CptProv.empty() ? defautProv : FFiche.CptProv));
  LabelLibCompteProv->setText(QFiche(LibelleCompte(EditCompteProv->text().toStdString())));
  CheckBoxPasGenExtra->setChecked(FFiche.PasGenExtra);
  EditDernierCours->setText(QFiche(Nombre5Fiche(FFiche.Cours)));
  MaskEditDate->setText(FFiche.DateCours == 0 ? QString() : QFiche(DateToStr(FFiche.DateCours)));
  // The text is read back from the field because the input mask may shape it; EnregistrerDateCours
  // can then recognise a date nobody has touched.
  FDateAffichee = MaskEditDate->text();
  EditMonnaieProvOuv->setText(QFiche(MontantFiche(FFiche.ProvOuv)));
  FRemplissage = false;
  FLignes = LignesFicheVMP(CodeVMP);
  RemplirGrille();
  // The figures come after FFiche is read, since AfficherChiffres uses its account to show or hide
  // the theoretical balance.
  Calculer();
  // A line number above 0 asks for the cursor to be put on that line's quantity. The line must be
  // among those of this security, or the card throws. The number is set back to 0 once found, so
  // that moving to another security does not search for it again.
  if (FNumLgnVMP > 0) {
    int r = -1;
    for (size_t i = 0; i < FLignes.size(); ++i)
      if (FLignes[i].Code == FNumLgnVMP) r = static_cast<int>(i);
    if (r < 0) throw EGestion(Format("La ligne de la vmp \"%d\" n'a pas été trouvée !", FNumLgnVMP));
    FNumLgnVMP = 0;
    DBGridVMP->setCurrentCell(r, colQuantite);
    DBGridVMP->setFocus();
  }
}

// Rebuilds every cell from FLignes. Text typed in the grid but not yet read into FLignes is lost,
// which is why the callers store the pending line first or mean to abandon it.
void TFormValeurMobilierePlacement::RemplirGrille() {
  FRemplissage = true;
  // The row is noted before the cells are cleared. It is a position and not a line: after a reread
  // the same position may hold another movement, so EnregistrerLigne finds its line again by code.
  const int courant = DBGridVMP->currentRow();
  DBGridVMP->clearContents();
  DBGridVMP->setRowCount(static_cast<int>(FLignes.size()));
  const TDateTime rev = std::floor(DateRevision());
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneFicheVMP& l = FLignes[static_cast<size_t>(r)];
    const double pu = TVMP::PrixUnitaire(l.Montant, l.Qte);
    // A date or quantity of 0 is shown as an empty cell, and LireLigneGrille reads an empty cell
    // back as 0, so the round trip keeps the value.
    const std::vector<std::string> cellules{l.Date == 0 ? std::string() : DateToStr(l.Date),
                                            l.Lib,
                                            l.Piece,
                                            TexteModeFiche(l.Mode),
                                            MontantFiche(l.Montant),
                                            l.Qte == 0 ? std::string() : Nombre5Fiche(l.Qte),
                                            KELFormater::Nombre(static_cast<long double>(pu), ktc5Decimales),
                                            ""};
    // Grey after the revision date on the whole row; else blue (earlier exercise) or green (typed) on the
    // date, label and piece.
    QColor fond;
    bool ligneEntiere = false;
    // The order of the tests decides the colour. A typed line dated after the revision date is
    // grey and not green, and a typed line of an earlier exercise is blue; green is left for the
    // other lines of type "S".
    if (l.Date != 0 && l.Date > rev) {
      fond = QColor(215, 215, 215);
      ligneEntiere = true;
    } else if (l.Date != 0 && IndiceExerciceDate(l.Date) > 0 && (l.Type == "E" || l.Type == "S")) {
      fond = QColor(173, 211, 255);
    } else if (l.Type == "S") {
      fond = QColor(173, 211, 191);
    }
    for (int c = 0; c < NbColonnes; ++c) {
      auto* item = new QTableWidgetItem(QFiche(cellules[static_cast<size_t>(c)]));
      if (c == colMontant || c == colQuantite || c == colPU) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
      // The unit price is worked out from the amount and the quantity, and the last column only
      // carries the icon, so neither can be edited whatever ColonneModifiableVMP answers for the
      // line's type.
      if (c != colPU && c != colPMV && ColonneModifiableVMP(l.Type, c)) f |= Qt::ItemIsEditable;
      item->setFlags(f);
      if (fond.isValid() && (ligneEntiere || c <= colPiece)) item->setBackground(fond);
      if (c == colPMV && l.EcrCodePMV > 0) {
        item->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        item->setData(Qt::UserRole + 2, "Commun\\Modifier");
      }
      DBGridVMP->setItem(r, c, item);
    }
  }
  // The cursor is put back while FRemplissage is still raised, so that currentCellChanged does not
  // take the move for the user leaving a modified row.
  if (courant >= 0 && courant < DBGridVMP->rowCount()) DBGridVMP->setCurrentCell(courant, colDate);
  // The cells now show FLignes, so no edit is pending. A caller that wants a row to count as
  // modified must mark it after this method.
  FLigneModifiee = -1;
  FRemplissage = false;
  // The lines may have changed while the cursor stayed where it was, so the buttons are refreshed
  // here and not left to the cell signal.
  ActualiserBoutons();
}

void TFormValeurMobilierePlacement::Calculer() {
  if (CodeVMPEnCours == 0) return;
  // CalculerProvision is given nothing but the code, so a value typed on the card must be stored
  // before this call.
  FChiffres = CalculerProvision(CodeVMPEnCours);
  AfficherChiffres();
}

void TFormValeurMobilierePlacement::AfficherChiffres() {
  LabelNbrTitre->setText(QFiche(Nombre5Fiche(FChiffres.NbTitres)));
  LabelMtPortefeuille->setText(QFiche(Nombre5Fiche(FChiffres.Portefeuille)));
  LabelMonnaieTotalSituationIntermediaire->setText(QFiche(MontantFiche(FChiffres.TotalSituation)));
  LabelMonnaieTotalDateCloture->setText(QFiche(MontantFiche(FChiffres.TotalCloture)));
  LabelMonnaiePlusMoinsValue->setText(QFiche(MontantFiche(FChiffres.PlusMoinsValue)));
  LabelMonnaieMtValueLatente->setText(QFiche(MontantFiche(FChiffres.ValeurLatente)));
  LabelMonnaieSoldeTheoriqueCpt->setText(QFiche(MontantFiche(FChiffres.SoldeTheorique)));
  // Without an account on the card there is no balance to compare with, and the figure is hidden.
  LabelMonnaieSoldeTheoriqueCpt->setVisible(!FFiche.Cpt.empty());
  EditMonnaieProvClot->setText(QFiche(MontantFiche(FChiffres.Provision.Cloture)));
  EditMonnaieDotExercice->setText(QFiche(MontantFiche(FChiffres.Provision.Dotation)));
  EditMonnaieRepExercice->setText(QFiche(MontantFiche(FChiffres.Provision.Reprise)));
}

// The pointer leads into FLignes and is valid only until that vector is changed. Callers fetch it
// after EnregistrerLigne, which may replace the lines, and take the code from it before rereading
// them. It is null when the grid has no current row.
const TLigneFicheVMP* TFormValeurMobilierePlacement::LigneCourante() const {
  const int r = DBGridVMP->currentRow();
  return r >= 0 && r < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(r)] : nullptr;
}

void TFormValeurMobilierePlacement::ActualiserBoutons() {
  // The retrieval of movements works from the account, so a blank one disables it.
  BitBtnRecupMvts->setEnabled(!Trim(EditCompte->text().toStdString()).empty());
  BitBtnSupprimer->setEnabled(!FLignes.empty());
  ActionSupprimer->setEnabled(!FLignes.empty());
  const TLigneFicheVMP* l = LigneCourante();
  // A disposal of the exercise has its result entry; the history is purged up to a disposal of an earlier one
  // only, so that no line of the exercise is merged away.
  const bool disposition = l != nullptr && l->Code > 0 && l->Mode == "C";
  // The first day of the exercise belongs to it: with an exercise starting on 01/01, a disposal of
  // 01/01 allows the result entry, and one of 31/12 just before allows the purge instead.
  const bool cession = disposition && l->Date >= std::floor(DebutExercice());
  BitBtnEcrCession->setEnabled(cession);
  ActionGenerationCession->setEnabled(cession);
  // cession is true only when there is a current line, so the evaluation stops before l is used
  // when it is null.
  ActionSuppressionCession->setEnabled(cession && l->EcrCodePMV != 0);
  ActionSuppressionAnteriorite->setEnabled(disposition && l->Date < std::floor(DebutExercice()));
}

// Copies the row's cells into its line in FLignes; RemplirGrille has created an item for each
// cell, so item() is not null. What a cell shows is what the line receives: a quantity of
// 1.1234567 shown as 1,12346 comes back as 1.12346.
void TFormValeurMobilierePlacement::LireLigneGrille(int Ligne) {
  TLigneFicheVMP& l = FLignes[static_cast<size_t>(Ligne)];
  // A line of type "E" takes only its quantity from the grid; its date, label, piece, mode and
  // amount stay as they were loaded.
  if (l.Type == "E") {
    bool ok = false;
    l.Qte = LireNombreFiche(DBGridVMP->item(Ligne, colQuantite)->text(), ok);
    if (!ok) l.Qte = 0;
    return;
  }
  TDateTime d = 0;
  const std::string date = Trim(DBGridVMP->item(Ligne, colDate)->text().toStdString());
  // A missing or unreadable date becomes 0, the value that stands for no date in this card, and a
  // time of day is cut off.
  l.Date = !date.empty() && TryStrToDate(date, d) ? std::floor(d) : 0;
  l.Lib = DBGridVMP->item(Ligne, colLibelle)->text().toStdString();
  l.Piece = DBGridVMP->item(Ligne, colPiece)->text().toStdString();
  l.Mode = CodeModeFiche(DBGridVMP->item(Ligne, colMode)->text());
  bool ok = false;
  const double m = LireNombreFiche(DBGridVMP->item(Ligne, colMontant)->text(), ok);
  // An unreadable amount counts as zero, as does an unreadable quantity below, and
  // EnregistrerLigneVMP judges the line with those values.
  l.Montant = ok ? Currency::DepuisDouble(m) : Currency();
  l.Qte = LireNombreFiche(DBGridVMP->item(Ligne, colQuantite)->text(), ok);
  if (!ok) l.Qte = 0;
}

// Stores the row marked in FLigneModifiee. True means that nothing is pending any more, either
// because no row was marked or because the line was stored or dropped; false means that it was
// refused, the mark stays and the caller must give up its own action.
bool TFormValeurMobilierePlacement::EnregistrerLigne() {
  const int r = FLigneModifiee;
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return true;
  LireLigneGrille(r);
  TLigneFicheVMP& l = FLignes[static_cast<size_t>(r)];
  // A code of 0 marks a line not stored yet. The mode and the piece do not count in deciding that
  // it is empty.
  if (l.Code == 0 && l.Date == 0 && l.Montant == Currency() && l.Qte == 0 && Trim(l.Lib).empty()) {
    // A new line left as it was added is dropped, not refused.
    FLignes.erase(FLignes.begin() + r);
    RemplirGrille();
    return true;
  }
  const TControleLigneVMP c = EnregistrerLigneVMP(CodeVMPEnCours, l);
  if (!c.Message.empty()) {
    KelMessageDlg::Afficher(c.Message, mtWarning, mbOKSeul);
    // The cursor goes to the column named by the check. The flag keeps this move from being
    // handled as the user's, and FLigneModifiee still points to the row, so the next attempt
    // checks it again.
    FRemplissage = true;
    DBGridVMP->setCurrentCell(r, c.Colonne);
    FRemplissage = false;
    return false;
  }
  // The line is stored, so the mark is removed before MettreAJourCours, which may open a question.
  FLigneModifiee = -1;
  MettreAJourCours();
  // l refers into FLignes, which the next statement replaces, so the code is copied first.
  const int32_t code = l.Code;
  FLignes = LignesFicheVMP(CodeVMPEnCours);
  RemplirGrille();
  // The line may come back at another row, for instance after a change of date, so it is searched
  // by code to keep the cursor on it.
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i].Code == code) {
      FRemplissage = true;
      DBGridVMP->setCurrentCell(static_cast<int>(i), colDate);
      FRemplissage = false;
    }
  Calculer();
  return true;
}

// Offers the price of the security's lines as the card's price after a line is stored.
// DernierCoursLignes supplies a date and a price, or false when there is none to offer;
// DecisionCours compares them with the card's and tells whether to ignore them, store them or ask
// first.
void TFormValeurMobilierePlacement::MettreAJourCours() {
  TDateTime date = 0;
  double prix = 0;
  if (!DernierCoursLignes(CodeVMPEnCours, date, prix)) return;
  bool enregistrer = false;
  switch (DecisionCours(FFiche.DateCours, FFiche.Cours, date, prix)) {
    case TMajCours::Aucune: break;
    case TMajCours::Enregistrer: enregistrer = true; break;
    case TMajCours::DemanderDate:
      enregistrer = KelMessageDlg::Afficher("La dernière date saisie est supérieure à la date du cours des titres renseignée, "
                                            "voulez-vous la mettre à jour ?",
                                            mtConfirmation, mbYesNo) == mrYes;
      break;
    case TMajCours::DemanderCours:
      enregistrer = KelMessageDlg::Afficher("Voulez-vous mettre à jour le cours ?", mtConfirmation, mbYesNo) == mrYes;
      break;
  }
  if (!enregistrer) return;
  EnregistrerCours(CodeVMPEnCours, date, prix);
  // FFiche takes the same date and price as the database, so that the next decision compares with
  // the new values and the price field is recognised as unchanged.
  FFiche.DateCours = std::floor(date);
  FFiche.Cours = KELFormater::ArrondiDecimal(prix, 5);
  FRemplissage = true;
  MaskEditDate->setText(QFiche(DateToStr(FFiche.DateCours)));
  EditDernierCours->setText(QFiche(Nombre5Fiche(FFiche.Cours)));
  FRemplissage = false;
}

// Reads the card's fields into FFiche and writes them together, whichever one was edited. The
// price and its date are not read here: they have their own path through EnregistrerCours.
void TFormValeurMobilierePlacement::EnregistrerFiche() {
  if (FRemplissage || CodeVMPEnCours == 0) return;
  FFiche.Lib = Trim(EditLibelle->text().toStdString());
  FFiche.Cpt = Trim(EditCompte->text().toStdString());
  const std::string prov = Trim(EditCompteProv->text().toStdString());
  // The provision account is kept only when it is not the settings' one.
  FFiche.CptProv = prov == CompleterZerosCompte(LireParamVMP().Provision) ? std::string() : prov;
  bool ok = false;
  const double o = LireNombreFiche(EditMonnaieProvOuv->text(), ok);
  // A text that is not a number keeps the former opening provision, while an emptied field is read
  // as 0 and stored as such.
  if (ok) FFiche.ProvOuv = Currency::DepuisDouble(o);
  FFiche.PasGenExtra = CheckBoxPasGenExtra->isChecked();
  EcrireFicheVMP(FFiche);
  LabelLibCompteProv->setText(QFiche(LibelleCompte(prov)));
  ActualiserBoutons();
  // The figures are worked out from the security's code, so they are asked for after
  // EcrireFicheVMP has stored the new values.
  Calculer();
}

void TFormValeurMobilierePlacement::EnregistrerDateCours() {
  // The refusal is lifted at each attempt. Putting the former date back therefore lets the close
  // button work again, even though the unchanged text ends the method just below.
  FDateRefusee = false;
  if (FRemplissage || CodeVMPEnCours == 0) return;
  if (MaskEditDate->text() == FDateAffichee) return;
  std::string texte = MaskEditDate->text().toStdString();
  for (char& c : texte)
    if (c == ' ' || c == '_') c = '*';
  TDateTime d = 0;
  if (!TryStrToDate(texte, d)) {
    // The close button reads this flag: clicking it moves the focus and so runs this check before
    // the click itself is handled.
    FDateRefusee = true;
    KelMessageDlg::Afficher("La date saisie est incorrecte !", mtWarning, mbOKSeul);
    MaskEditDate->setFocus();
    return;
  }
  FFiche.DateCours = std::floor(d);
  // EnregistrerCours takes the date and the price together, so the known price is passed again
  // with the new date.
  EnregistrerCours(CodeVMPEnCours, FFiche.DateCours, FFiche.Cours);
  FDateAffichee = MaskEditDate->text();
  EditDernierCours->setFocus();
  Calculer();
}

// Adds a blank line at the end, to be stored only when the user leaves it. A pending line comes
// first: when it is refused nothing is added, and when it is still blank it is dropped, so asking
// twice in a row leaves one new line and not two.
void TFormValeurMobilierePlacement::AjouterLigne() {
  if (!EnregistrerLigne()) return;
  FLignes.push_back(NouvelleLigneVMP());
  RemplirGrille();
  const int r = static_cast<int>(FLignes.size()) - 1;
  FRemplissage = true;
  DBGridVMP->setCurrentCell(r, colDate);
  FRemplissage = false;
  // The row is marked although nothing has been typed, so that leaving it goes through
  // EnregistrerLigne, which drops it when blank. The mark comes after RemplirGrille, which clears
  // it.
  FLigneModifiee = r;
  DBGridVMP->setFocus();
}

void TFormValeurMobilierePlacement::SupprimerLigne() {
  const int r = DBGridVMP->currentRow();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  // The line is copied because it is needed across the questions and the deletions below.
  const TLigneFicheVMP l = FLignes[static_cast<size_t>(r)];
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  // A line with code 0 exists only in FLignes: rereading the lines is enough to remove it.
  if (l.Code > 0) {
    // Refusing this second question keeps the entry, but the line is deleted all the same. The
    // entry goes first because SupprimerEcritureCession finds it by the line's code.
    if (l.EcrCodePMV > 0 && KelMessageDlg::Afficher("Une écriture de plus ou moins value de cession est liée à cette cession.\r\n"
                                                    "Voulez-vous la supprimer ?",
                                                    mtConfirmation, mbYesNo) == mrYes)
      SupprimerEcritureCession(l.Code);
    SupprimerLigneVMP(l.Code);
  }
  FLignes = LignesFicheVMP(CodeVMPEnCours);
  RemplirGrille();
  Calculer();
}

void TFormValeurMobilierePlacement::GenererCession() {
  if (!EnregistrerLigne()) return;
  // The current line is fetched after the pending one is stored, since that may have replaced
  // FLignes and moved the cursor.
  const TLigneFicheVMP* l = LigneCourante();
  if (l == nullptr || l->Code <= 0) return;
  const std::vector<std::string> refus = GenererEcritureCession(l->Code);
  // Each reason for refusal has its own message. The lines are reread in any case, which brings
  // back the entry's code that drives the icon and the delete action.
  for (const std::string& m : refus) KelMessageDlg::Afficher(m, mtWarning, mbOKSeul);
  FLignes = LignesFicheVMP(CodeVMPEnCours);
  RemplirGrille();
}

void TFormValeurMobilierePlacement::SupprimerCession() {
  const TLigneFicheVMP* l = LigneCourante();
  // EcrCodePMV is the link to the entry: without it there is nothing to delete.
  if (l == nullptr || l->EcrCodePMV <= 0) return;
  SupprimerEcritureCession(l->Code);
  FLignes = LignesFicheVMP(CodeVMPEnCours);
  RemplirGrille();
}

void TFormValeurMobilierePlacement::SupprimerAnteriorite() {
  if (!EnregistrerLigne()) return;
  const TLigneFicheVMP* l = LigneCourante();
  if (l == nullptr || l->Code <= 0) return;
  // False means that the history was not purged, and the grid is left as it is.
  if (!SupprimerAnterioriteVMP(l->Code)) return;
  FLignes = LignesFicheVMP(CodeVMPEnCours);
  RemplirGrille();
  Calculer();
}

// The retrieval works from what FFiche holds, after the pending line is stored so that its typed
// values are not lost in the refill. The lines and figures are reread whatever the dialog's
// result.
void TFormValeurMobilierePlacement::RecupererMouvements() {
  if (!EnregistrerLigne()) return;
  TFormVMP_RecupMouvement d(this);
  d.FCodeVMP = CodeVMPEnCours;
  d.FCategVMP = FFiche.Categ;
  d.FNumCpt = FFiche.Cpt;
  ExecuterModal(d);
  FLignes = LignesFicheVMP(CodeVMPEnCours);
  RemplirGrille();
  Calculer();
}

void TFormValeurMobilierePlacement::ChoisirCompteVMP() {
  std::string compte = Trim(EditCompte->text().toStdString());
  if (!ChoisirCompte("50", CompteFinRacine("50"), compte) || compte == Trim(EditCompte->text().toStdString())) return;
  EditCompte->setText(QFiche(compte));
  // setText does not emit editingFinished, so the card is stored explicitly. The test above has
  // already returned when the choice was abandoned or gave the same account.
  EnregistrerFiche();
}

void TFormValeurMobilierePlacement::ChoisirCompteProvision() {
  // The accounts offered start from the provision account of the settings, not from the one typed
  // on the card, which only serves as the initial choice.
  const std::string racine = Trim(LireParamVMP().Provision);
  std::string compte = Trim(EditCompteProv->text().toStdString());
  if (!ChoisirCompte(racine, CompteFinRacine(racine), compte) || compte == Trim(EditCompteProv->text().toStdString())) return;
  EditCompteProv->setText(QFiche(compte));
  EnregistrerFiche();
}

// The neighbours are taken in order of code, whatever the order of ListeVMP. With codes 3, 7 and
// 12 and the card on 7, -1 leads to 3 and 1 to 12; from 12, a further 1 stays there and reloads
// nothing. If the current code is no longer in the list, a step in either direction goes to the
// first security.
void TFormValeurMobilierePlacement::Naviguer(int Sens) {
  if (!EnregistrerLigne()) return;
  std::vector<int32_t> codes;
  for (const TTitreListeVMP& t : ListeVMP()) codes.push_back(t.Code);
  std::sort(codes.begin(), codes.end());
  if (codes.empty()) return;
  auto it = std::find(codes.begin(), codes.end(), CodeVMPEnCours);
  int32_t cible = CodeVMPEnCours;
  if (Sens == -2) cible = codes.front();
  else if (Sens == 2) cible = codes.back();
  else if (it == codes.end()) cible = codes.front();
  else if (Sens < 0 && it != codes.begin()) cible = *(it - 1);
  else if (Sens > 0 && it + 1 != codes.end()) cible = *(it + 1);
  if (cible != CodeVMPEnCours) Charger(cible);
}

// Gives the document menu the current security's row, or null when no security is loaded or the
// row is not found. The table is opened at the first need.
TKELTable* TFormValeurMobilierePlacement::TableVMPDocument() {
  if (CodeVMPEnCours == 0) return nullptr;
  // A row in edit is returned as it is, because searching again would move away from the change
  // under way.
  if (FTableVMP->State() == dsEdit) return FTableVMP.get();
  if (!FTableVMP->Active()) FTableVMP->Open();
  return FTableVMP->FindKey({Variant(CodeVMPEnCours)}, true) ? FTableVMP.get() : nullptr;
}

// Writes the document link with a statement limited to its two columns. The row in edit may hold
// old values for the columns that the card's own statements have changed since it was read, so it
// is cancelled and not posted.
void TFormValeurMobilierePlacement::EnregistrerDocument() {
  if (!FTableVMP || FTableVMP->State() != dsEdit) return;
  const int32_t code = FTableVMP->FieldByName("VMP_CODE").AsInteger();
  const TField& doc = FTableVMP->FieldByName("DAA_ID");
  // No document is stored as -1, and a null inclusion flag as false. These values are copied
  // before Cancel discards the edited ones.
  const int32_t daa = doc.IsNull() ? -1 : doc.AsInteger();
  const bool inclus = !FTableVMP->FieldByName("DOC_INCLUS_DA").IsNull() && FTableVMP->FieldByName("DOC_INCLUS_DA").AsBoolean();
  FTableVMP->Cancel();
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE VMP SET DAA_ID = %d, DOC_INCLUS_DA = %s WHERE VMP_CODE = %d", daa,
                                              KELValSQLJet::Instance().Booleen(inclus).c_str(), code));
}

void TFormValeurMobilierePlacement::Chercher() {
  if (!EnregistrerLigne()) return;
  const std::unique_ptr<TKELQuery> q = ChoisirLigneORI(
      "DB_D_REVISION", "SELECT VMP_CATEG, VMP_LIB, VMP_CODE FROM VMP ORDER BY VMP_CATEG, VMP_CODE", "Sélection", "VMP_CATEG", FFiche.Categ,
      {{"VMP_CATEG", "Catégorie"}, {"VMP_LIB", "Libellé"}, {"VMP_CODE", "Numéro"}});
  // No query comes back when nothing was chosen, and the card stays on its security.
  if (!q) return;
  Charger(q->FieldByName("VMP_CODE").AsInteger());
}

void TFormValeurMobilierePlacement::EditionVMP() {
  TFormVMP_ChoixEdition choix(this);
  choix.AfficherFeuille(FFiche.Categ);
}

void TFormValeurMobilierePlacement::EditionRapprochement() {
  TFormRappComptaVMP_ChoixEdition choix(this);
  ExecuterModal(choix);
}

// Storing the line comes first, since a refusal keeps the card open with its faulty cell selected.
// The card's fields are stored here too because a field that still has the focus has not emitted
// editingFinished.
void TFormValeurMobilierePlacement::FermetureDemandee(bool& CanClose) {
  ExecuterActionFenetre([this, &CanClose] {
    if (!EnregistrerLigne()) {
      CanClose = false;
      return;
    }
    EnregistrerFiche();
    EnregistrerDocument();
  });
}

// Returning true consumes the key, so "+" and "-" act on the lines and do not open the current
// cell for editing with that character.
bool TFormValeurMobilierePlacement::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridVMP && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    const int c = DBGridVMP->currentColumn();
    // Keys typed into a cell go to its editor: these are the grid's own.
    if (k->key() == Qt::Key_Plus) {
      ExecuterActionFenetre([this] { AjouterLigne(); });
      return true;
    }
    if (k->key() == Qt::Key_Minus || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))) {
      ExecuterActionFenetre([this] { SupprimerLigne(); });
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Return on the unit price, the end of the path through the columns, stores the line without
      // leaving the row.
      if (c == colPU) {
        ExecuterActionFenetre([this] { EnregistrerLigne(); });
      } else {
        // Date, label, piece, mode, amount, quantity, unit price; from the label back to the date.
        static const int suivante[] = {colPiece, colDate, colMode, colMontant, colQuantite, colPU, colPU, colPMV};
        // The table is indexed by the current column: the date leads to the piece, the label back
        // to the date, and the quantity to the unit price. A column out of range, such as -1 when
        // no cell is current, is treated as the date.
        DBGridVMP->setCurrentCell(DBGridVMP->currentRow(), suivante[c < 0 || c >= NbColonnes ? 0 : c]);
      }
      return true;
    }
    // Escape first brings the cursor back to the first row; pressed there, or in an empty grid, it
    // goes on to the base class.
    if (k->key() == Qt::Key_Escape && DBGridVMP->rowCount() > 0 && DBGridVMP->currentRow() != 0) {
      DBGridVMP->setCurrentCell(0, colDate);
      return true;
    }
    // Tab is swallowed on the unit price, so the cursor does not go on to the icon column.
    if (k->key() == Qt::Key_Tab && c == colPU) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
