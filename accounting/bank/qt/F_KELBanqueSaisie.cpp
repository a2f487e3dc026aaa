// The statement entry window (see F_KELBanqueSaisie.h).
#include "accounting/bank/qt/F_KELBanqueSaisie.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/bank/D_KELBank.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/web/NoteEcr.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "accounting/bank/qt/E_KELBanqueEditionListeReleve.h"
#include "accounting/bank/qt/F_KELBanque.h"
#include "accounting/ControleCompteSaisi.h"
#include "accounting/qt/EditCompte.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "accounting/qt/F_Compte.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "ui/qt/ElementsDialogue.h"
#include "vat/qt/F_ParamComptesHT.h"
#include "vat/qt/F_ParamTVA.h"
#include "accounting/bank/qt/F_KELBanqueParam.h"
#include "accounting/bank/qt/F_KELBanqueRemplacer.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/TAttente.h"
#include "foundation/log/U_KELException.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "foundation/KELCodes.h"
#include "platformlink/U_KELPaniere.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/U_VisuPaniere.h"
#include "accounting/bank/qt/F_VisualiserPDF.h"
#include "platformlink/qt/TFormVisuPanierePDF.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include <QComboBox>
#include <QCompleter>

namespace kel {

namespace {

// Edits a bank statement line by line before it is saved: the grid is a view of the work lines
// held by FSaisie. ChargerGrille builds the rows, CelluleModifiee checks an edited cell and posts
// its line, and the grid is then built again. As that can move or hide rows, a line is found again
// by the group and order stored in its cells. A line being added lives in FNouvelle, with order -1
// in the grid, until a post accepts it. ReleveEnCours and the other settings must be in place
// before AfficherFeuille, and done lets the basket go.
QString TexteSaisieQt(const std::string& T) { return QString::fromStdString(T); }
// Zero shows as a blank cell, so a line displays only the amount it has; LigneDeLaGrille reads the
// blank back as zero.
QString MontantQt(Currency C) { return C == Currency() ? QString() : TexteSaisieQt(CurrToStr(C)); }
// Zero or less stands for no date and shows as a blank.
QString DateQt(TDateTime D) { return D <= 0 ? QString() : TexteSaisieQt(DateToStr(D)); }

// Keys of a line, kept in its cells: the group and the order within it. Order 0 opens a group, and
// -1 marks the line being added.
constexpr int RoleLot = Qt::UserRole, RoleOrd = Qt::UserRole + 1;

// The grid's cells: a silver line above the first row of each line group while sorted by date, and the keys
// that validate an editor (Enter; Tab in column "R") handed to the window once the cell is posted.
class TDelegueGrilleReleve : public QStyledItemDelegate {
public:
  explicit TDelegueGrilleReleve(TFormKELBanqueSaisie* Fenetre) : QStyledItemDelegate(Fenetre), FFenetre(Fenetre) {}

  // Both effects are drawn after the base painting. The shade is translucent, so the text under it
  // stays readable.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::paint(P, Option, Index);
    // The other rows of the current row's line group are shaded with it.
    if (Index.row() != FFenetre->Grille->currentRow() && FFenetre->LigneDuLotCourant(Index.row()))
      P->fillRect(Option.rect, QColor(0x33, 0x99, 0xFF, 0x30));
    // Row 0 needs no line above it, and an order other than 0 means that the row does not open a
    // group.
    if (!FFenetre->SeparateursLots() || Index.row() == 0 || Index.data(RoleOrd).toInt() != 0) return;
    P->save();
    P->setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 2));
    P->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    P->restore();
  }

  // Column "R": a list of the payment modes, each code with its label, typed text completing to a mode.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    if (Index.column() != TFormKELBanqueSaisie::cRegl) return QStyledItemDelegate::createEditor(Parent, Option, Index);
    auto* liste = new QComboBox(Parent);
    liste->setObjectName("ListeModesReglement");
    liste->setEditable(true);
    // Typed text must not become an entry: the list holds the known modes and nothing else.
    liste->setInsertPolicy(QComboBox::NoInsert);
    for (const TModeReglement& m : ModesReglement())
      liste->addItem(QString::fromUtf8(m.Code) + " - " + QString::fromUtf8(m.Libelle), QString::fromUtf8(m.Code));
    liste->completer()->setCompletionMode(QCompleter::InlineCompletion);
    liste->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // An inline completion makes the line keep its Enter: the keys are watched there too.
    liste->lineEdit()->installEventFilter(const_cast<TDelegueGrilleReleve*>(this));
    return liste;
  }
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    auto* liste = qobject_cast<QComboBox*>(Editeur);
    if (liste == nullptr) return QStyledItemDelegate::setEditorData(Editeur, Index);
    // Looks the mode up by the code kept as item data, not by its visible text. An unknown code
    // gives -1: no entry is selected and the raw text is shown for correction.
    const int i = liste->findData(Index.data(Qt::EditRole).toString().trimmed());
    liste->setCurrentIndex(i);
    if (i < 0) liste->setEditText(Index.data(Qt::EditRole).toString());
  }
  // The code of the mode chosen or typed ("V", "v" or "V - Virement"); any other text as typed, which the post
  // refuses.
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    auto* liste = qobject_cast<QComboBox*>(Editeur);
    if (liste == nullptr) return QStyledItemDelegate::setModelData(Editeur, Modele, Index);
    const QString texte = liste->currentText().trimmed();
    QString code = texte;
    for (int i = 0; i < liste->count(); ++i)
      if (liste->itemText(i).compare(texte, Qt::CaseInsensitive) == 0 ||
          liste->itemData(i).toString().compare(texte, Qt::CaseInsensitive) == 0)
        code = liste->itemData(i).toString();
    // Changing the item raises cellChanged, so the check and the post of the mode happen in
    // CelluleModifiee and not here.
    Modele->setData(Index, code, Qt::EditRole);
  }

protected:
  bool eventFilter(QObject* Editeur, QEvent* Event) override {
    // The line of the payment-mode list stands for its list, for its keys only (the list has its own focus).
    if (auto* ligne = qobject_cast<QLineEdit*>(Editeur))
      if (auto* liste = qobject_cast<QComboBox*>(ligne->parentWidget())) {
        // Focus events of the inner line must not reach the base filter, which would take them for
        // the end of the edit and close the list.
        if (Event->type() != QEvent::KeyPress) return false;
        Editeur = liste;
      }
    if (Event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(Editeur, Event);
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    const QModelIndex i = FFenetre->Grille->currentIndex();
    const bool entree = touche == Qt::Key_Return || touche == Qt::Key_Enter;
    // Tab is taken over in the payment column alone; in the others the base filter keeps its usual
    // move to the next cell.
    const bool tab = touche == Qt::Key_Tab && i.column() == TFormKELBanqueSaisie::cRegl;
    if (!i.isValid() || (!entree && !tab)) return QStyledItemDelegate::eventFilter(Editeur, Event);
    // Read before the commit, which can rebuild the grid and leave the current index on another
    // line.
    const int32_t lot = i.data(RoleLot).toInt(), ord = i.data(RoleOrd).toInt();
    const int ligne = i.row(), colonne = i.column();
    // Tells CelluleModifiee that the account was validated by Enter, so it has to be set before
    // the commit. The edit consumes it, and ApresValidationCellule clears it when nothing changed.
    if (entree && colonne == TFormKELBanqueSaisie::cCompte) FFenetre->CompteValideParEntree = true;
    // Enter commits as usual (queued) but goes no further: the grid's own Enter would move before the commit.
    // Tab in "R" commits without moving on.
    if (entree) {
      QStyledItemDelegate::eventFilter(Editeur, Event);
    } else {
      auto* editeur = static_cast<QWidget*>(Editeur);
      // Committed and closed by hand with no hint, because the base filter would answer Tab by
      // opening the next cell.
      emit commitData(editeur);
      emit closeEditor(editeur, QAbstractItemDelegate::NoHint);
    }
    // Queued behind the commit: the post rebuilds the grid, so the line is found again by its group and order.
    QPointer<TFormKELBanqueSaisie> f(FFenetre);
    QMetaObject::invokeMethod(
        FFenetre, [f, lot, ord, ligne, colonne, tab] {
          if (f) f->ApresValidationCellule(lot, ord, ligne, colonne, tab);
        }, Qt::QueuedConnection);
    return true;
  }

private:
  TFormKELBanqueSaisie* FFenetre;
};

// The index a title click sorts on, ascending; empty for the columns that do not sort.
const char* IndexColonne(int Colonne) {
  // These names go to LignesSelonIndex. TrierSelonColonne appends _DESC for the reverse order, so
  // TMP_DEBM becomes TMP_DEBM_DESC.
  switch (Colonne) {
    case TFormKELBanqueSaisie::cDate: return "TMP_CLE";
    case TFormKELBanqueSaisie::cPiece: return "TMP_PIEM";
    case TFormKELBanqueSaisie::cCompte: return "TMP_CPT";
    case TFormKELBanqueSaisie::cLibelle: return "TMP_LIBM";
    case TFormKELBanqueSaisie::cDepense: return "TMP_DEBM";
    case TFormKELBanqueSaisie::cRecette: return "TMP_CREM";
    case TFormKELBanqueSaisie::cRegl: return "TMP_REGL";
    case TFormKELBanqueSaisie::cOpe: return "TMP_OPE";
    case TFormKELBanqueSaisie::cLibCplt: return "TMP_LIBCPLT";
    default: return "";
  }
}

// Titles in the order of the column constants. MarquerTitre cuts a title at the first < or >, so
// none of them may contain either sign.
const char* const TitresColonnes[] = {" ",      "Date",     "Pièce", "Compte (F6)", "Intitulé du compte", "Libellé", "Dépense",
                                      "Recette", "R",       "Note",  "G",           "Relevé",             "Code Opé", "Libellé complémentaire"};

// The image of a line's nature mark, of its note and of its document.
const char* ImageNature(const std::string& Nature) {
  // A nature that is not listed falls through to an empty name, which MettreImage takes as no
  // picture.
  if (Nature == NatureLigne::Origine) return "Lignes_origines";
  if (Nature == NatureLigne::Modifiee) return "Lignes_modifiees";
  if (Nature == NatureLigne::Saisie) return "Lignes_saisies";
  if (Nature == NatureLigne::Ignoree) return "Lignes_ignorees";
  if (Nature == NatureLigne::Auto) return "Lignes_auto";
  if (Nature == NatureLigne::Apprentissage) return "Lignes_apprentissage";
  return "";
}
const char* ImageDocument(const std::string& CodeGed) {
  // G and P have a picture; any other code leaves the cell without one.
  if (CodeGed == "G") return "GED";
  if (CodeGed == "P") return "Etats_details";
  return "";
}

// A picture cell: the image's name in its role, the theme's picture when the theme has it.
void MettreImage(QTableWidgetItem& Item, const char* Nom) {
  Item.setData(TFormKELBanqueSaisie::RoleImage, QString::fromUtf8(Nom));
  if (*Nom == '\0') return;
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  if (const int i = icones.IndiceDe(Nom); i >= 0) Item.setIcon(QIcon(QPixmap::fromImage(icones.Rendre(i, 16, 16))));
}

}  // namespace

namespace {
// A function-local static is built on first use, so installing the relay does not depend on the
// order in which other globals are initialised.
std::shared_ptr<IRelaisSaisieReleve>& RelaisProgramme() {
  static std::shared_ptr<IRelaisSaisieReleve> relais;
  return relais;
}
}  // namespace

// A window copies the raw pointer when it is constructed. The relay must therefore be installed
// before the window is created, and must not be replaced while that window still uses it.
void DefinirRelaisSaisieReleve(std::shared_ptr<IRelaisSaisieReleve> Relais) { RelaisProgramme() = std::move(Relais); }
IRelaisSaisieReleve* RelaisSaisieReleveInstalle() { return RelaisProgramme().get(); }

// Creates the controls, lays them out, then connects them. The statement itself is read in
// AfficherFeuille, so a window that has only been constructed shows no lines. Relais starts with
// the installed relay and can be changed until AfficherFeuille hands it to FSaisie.
TFormKELBanqueSaisie::TFormKELBanqueSaisie(QWidget* Parent) : TFicheBDD(Parent), Relais(RelaisSaisieReleveInstalle()) {
  setObjectName("FormKELBanqueSaisie");
  setWindowTitle("Saisie intégration des relevés bancaires");
  setMinimumSize(1024, 580);
  // The place and size kept between openings; the grid is copied through its own popup, not the base form's key.
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  AutoriserCopierDBGrid = false;

  auto* entete = new QGridLayout;
  EditJournal = new QLineEdit(this);
  EditJournal->setObjectName("EditJournal");
  // Keys typed here pass through the window's eventFilter, which gives them to FiltrerToucheCode.
  EditJournal->installEventFilter(this);
  EditCompteBanque = new TEditCompte(this);
  EditCompteBanque->setObjectName("EditCompteBanque");
  BoutonCompteBanque = new TBoutonRechercheCompte(this);
  BoutonCompteBanque->setObjectName("BoutonCompteBanque");
  // The search runs from 51 to the end of 52, the same two prefixes that ControlerCompteBanque
  // accepts.
  BoutonCompteBanque->SetCptDeb("51");
  BoutonCompteBanque->SetCptFin("529999999999");
  BoutonCompteBanque->EditCptCode = EditCompteBanque;
  LabelLibJournal = new QLabel(this);
  LabelLibCompte = new QLabel(this);
  LabelDevise = new QLabel(this);
  LabelPeriode = new QLabel(this);
  BoutonJournal = new QPushButton("...", this);
  BoutonJournal->setObjectName("BoutonJournal");
  auto* journal = new QHBoxLayout;
  journal->addWidget(EditJournal);
  journal->addWidget(BoutonJournal);
  entete->addWidget(new QLabel("Journal", this), 0, 0);
  entete->addLayout(journal, 0, 1);
  entete->addWidget(LabelLibJournal, 0, 2);
  entete->addWidget(LabelDevise, 0, 3);
  entete->addWidget(new QLabel("Compte de banque", this), 1, 0);
  auto* compteBanque = new QHBoxLayout;
  compteBanque->addWidget(EditCompteBanque);
  compteBanque->addWidget(BoutonCompteBanque);
  entete->addLayout(compteBanque, 1, 1);
  entete->addWidget(LabelLibCompte, 1, 2);
  entete->addWidget(LabelPeriode, 2, 0, 1, 3);

  Grille = new QTableWidget(0, cNombre, this);
  Grille->setObjectName("Grille");
  for (int c = 0; c < cNombre; ++c) Grille->setHorizontalHeaderItem(c, new QTableWidgetItem(TitresColonnes[c]));
  // The mark has to agree with FIndexTri; AfficherFeuille sets both again at each showing.
  MarquerTitre(cDate, ">");
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormKELBanqueSaisie::TrierSelonColonne);
  // Hidden by default; LireAffichageIntitule applies the user's stored choice when the window is
  // shown.
  Grille->setColumnHidden(cIntitule, true);
  Grille->setColumnWidth(cNature, 16);
  Grille->setColumnWidth(cRegl, 35);
  Grille->setColumnWidth(cNote, 30);
  Grille->setColumnWidth(cGed, 16);
  const std::pair<int, int> largeurs[] = {{cDate, 75},   {cPiece, 144}, {cCompte, 99}, {cDepense, 94},
                                          {cRecette, 94}, {cReleve, 85}, {cOpe, 75},    {cLibCplt, 500}};
  // The label column is absent from these widths because AjusterColonneLibelle gives it the space
  // the others leave.
  for (const auto& [colonne, largeur] : largeurs) Grille->setColumnWidth(colonne, largeur);
  Grille->setSelectionBehavior(QAbstractItemView::SelectItems);
  Grille->setItemDelegate(new TDelegueGrilleReleve(this));
  // Lets the window's eventFilter handle F4, F6, F7, Enter and the other commands before the table
  // reacts to them.
  Grille->installEventFilter(this);

  CheckBoxIgnorees = new QCheckBox("Avec lignes ignorées", this);
  CheckBoxAffectees = new QCheckBox("Avec lignes affectées", this);
  CheckBoxIntitule = new QCheckBox("Afficher l'intitulé des comptes", this);
  CheckBoxLibCplt = new QCheckBox("Libellé complémentaire accessible", this);
  ComboBoxOpe = new QComboBox(this);
  LabelLegendeVentilee = new QLabel("Ligne affectée suite à une demande d'informations complémentaires", this);
  LabelLegendeVentilee->setStyleSheet("color: darkgreen");
  LabelLegendeVentilee->setVisible(false);
  LabelMessage = new QLabel(this);
  LabelMessage->setObjectName("LabelMessage");
  auto* legende = new QHBoxLayout;
  const struct {
    const char *Nature, *Texte, *Aide;
  } natures[] = {{NatureLigne::Origine, "Origines", "Lignes d'origines"},
                 {NatureLigne::Modifiee, "Modifiées", "Lignes modifiées"},
                 {NatureLigne::Saisie, "Saisies", "Lignes ajoutées manuellement "},
                 {NatureLigne::Auto, "Auto.", "Lignes ajoutées par compensation"},
                 {NatureLigne::Ignoree, "Ignorées", "Lignes non totalisées"},
                 {NatureLigne::Apprentissage, "Apprentissage", "Lignes affectées par apprentissage des relevés précédents"}};
  // The bound must follow the number of entries in natures and the size of LegendeNatures.
  for (int i = 0; i < 6; ++i) {
    auto* image = new QLabel(this);
    const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
    // A picture the theme does not have leaves an empty image label; the caption still explains
    // the nature.
    if (const int k = icones.IndiceDe(ImageNature(natures[i].Nature)); k >= 0) image->setPixmap(QPixmap::fromImage(icones.Rendre(k, 16, 16)));
    LegendeNatures[i] = new QLabel(QString::fromUtf8(natures[i].Texte), this);
    LegendeNatures[i]->setObjectName(QString("LegendeNature") + natures[i].Nature);
    for (QLabel* l : {image, LegendeNatures[i]}) l->setToolTip(QString::fromUtf8(natures[i].Aide));
    legende->addWidget(image);
    legende->addWidget(LegendeNatures[i]);
  }
  legende->addStretch();
  auto* options = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(CheckBoxIgnorees), static_cast<QWidget*>(CheckBoxAffectees),
                     static_cast<QWidget*>(CheckBoxIntitule), static_cast<QWidget*>(CheckBoxLibCplt),
                     static_cast<QWidget*>(ComboBoxOpe),
                     static_cast<QWidget*>(LabelLegendeVentilee)})
    options->addWidget(w);
  options->addStretch();

  auto* totaux = new QGridLayout;
  LabelSoldeInitial = new QLabel(this);
  LabelSoldeFinalOrigine = new QLabel(this);
  LabelTotalDepenses = new QLabel(this);
  LabelTotalRecettes = new QLabel(this);
  LabelSoldeFinal = new QLabel(this);
  LabelEcart = new QLabel(this);
  totaux->addWidget(new QLabel("Solde Initial au", this), 0, 0);
  totaux->addWidget(LabelSoldeInitial, 0, 1);
  totaux->addWidget(new QLabel("Total ", this), 0, 2);
  totaux->addWidget(LabelTotalDepenses, 0, 3);
  totaux->addWidget(LabelTotalRecettes, 0, 4);
  totaux->addWidget(new QLabel("Solde final origine", this), 1, 0);
  totaux->addWidget(LabelSoldeFinalOrigine, 1, 1);
  totaux->addWidget(new QLabel("Solde final au", this), 1, 2);
  totaux->addWidget(LabelSoldeFinal, 1, 3);
  totaux->addWidget(new QLabel("Ecart", this), 1, 4);
  totaux->addWidget(LabelEcart, 1, 5);

  BoutonAjouter = new QPushButton("&Ajouter", this);
  BoutonSupprimer = new QPushButton("&Supprimer ", this);
  BoutonIgnorer = new QPushButton("I&gnorer", this);
  BoutonSuivant = new QPushButton("Suivant (F4)", this);
  BoutonSuivant->setToolTip("Aller à la prochaine ligne non affectée");
  BoutonValider = new QPushButton("&Valider", this);
  BoutonAnnuler = new QPushButton("A&nnuler", this);
  BoutonAffectation = new QPushButton("A&ffectation", this);
  MenuAffectation = new QMenu(BoutonAffectation);
  ActionNonAffectees = MenuAffectation->addAction("Uniquement des lignes non affectées");
  ActionReaffectationComplete = MenuAffectation->addAction("Réaffectation complète...");
  BoutonAffectation->setMenu(MenuAffectation);
  BoutonDoublons = new QPushButton("Ctrl. Doublons", this);
  BoutonRechEcr = new QPushButton("Rec&h. Ecr.", this);
  BoutonImpression = new QPushButton("&Impression", this);
  BoutonParametres = new QPushButton("&Paramètres ...", this);
  MenuParametres = new QMenu(BoutonParametres);
  ActionPlanComptable = MenuParametres->addAction("Plan comptable...");
  ActionTauxTVA = MenuParametres->addAction("Taux TVA...");
  ActionCompteHT = MenuParametres->addAction("Compte H.T...");
  ActionIntegration = MenuParametres->addAction("Intégration...");
  BoutonParametres->setMenu(MenuParametres);
  BoutonDemandeInfo = new QPushButton("Demande d'info. client ...", this);
  BoutonDemandeInfo->setToolTip("Envoyer au client une demande d'informations complémentaires sur les lignes de relevés non affectées");
  // AfficherFeuille decides for each statement whether the request is offered.
  BoutonDemandeInfo->setVisible(false);
  BoutonBanquesDossier = new QPushButton("Bqes. Dossiers...", this);
  BoutonBanquesDossier->setVisible(false);
  MenuGrille = new QMenu(Grille);
  MenuGrille->addAction("Ajouter", this, &TFormKELBanqueSaisie::Ajouter);
  MenuGrille->addAction("Supprimer", this, &TFormKELBanqueSaisie::Supprimer);
  MenuGrille->addAction("Ignorer", this, &TFormKELBanqueSaisie::Ignorer);
  ActionIgnorerJusquA = MenuGrille->addAction("Ignorer les lignes ayant une date inférieure ou égale");
  MenuGrille->addSeparator();
  ActionLibelleOrigine = MenuGrille->addAction("Récupération libellé origine");
  ActionAjouterParametres = MenuGrille->addAction("Ajouter aux paramètres d'intégration");
  ActionAjouterComplement = MenuGrille->addAction("Ajouter le libellé complémentaire au libellé");
  ActionAjouterTousComplements = MenuGrille->addAction("Ajouter tous les libellés complémentaires aux libellés");
  ActionCopier = MenuGrille->addAction("Copier le relevé dans le presse papier");
  ActionRechercherRemplacer = MenuGrille->addAction("Rechercher/remplacer dans le libellé");
  ActionRemplacerParComplement = MenuGrille->addAction("Remplacer le libellé par le libellé complémentaire");
  ActionRemplacerTousParComplements = MenuGrille->addAction("Remplacer tous les libellés par les libellés complémentaires");
  SeparateurDocuments = MenuGrille->addSeparator();
  ActionOuvrirDocument = MenuGrille->addAction("Ouvrir le document");
  ActionLierDocument = MenuGrille->addAction("Lier un document");
  ActionSupprimerLienDocument = MenuGrille->addAction("Supprimer le lien avec ce document");
  // The document commands depend on the line under the cursor, so they are set each time the menu
  // opens.
  connect(MenuGrille, &QMenu::aboutToShow, this, &TFormKELBanqueSaisie::PreparerCommandesDocument);
  connect(Grille, &QTableWidget::cellClicked, this, &TFormKELBanqueSaisie::CelluleCliquee);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int Ligne, int Colonne) {
    if (Colonne != cGed) return;
    // OuvrirDocument works on the current line, so the cell that was double-clicked is made
    // current first.
    Grille->setCurrentCell(Ligne, Colonne);
    OuvrirDocument();
  });
  connect(ActionOuvrirDocument, &QAction::triggered, this, &TFormKELBanqueSaisie::OuvrirDocument);
  connect(ActionLierDocument, &QAction::triggered, this, &TFormKELBanqueSaisie::LierDocument);
  connect(ActionSupprimerLienDocument, &QAction::triggered, this, &TFormKELBanqueSaisie::SupprimerLienDocument);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { MenuGrille->popup(Grille->viewport()->mapToGlobal(P)); });

  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BoutonParametres, BoutonAjouter, BoutonSupprimer, BoutonIgnorer, BoutonSuivant, BoutonAffectation,
                         BoutonRechEcr, BoutonDoublons, BoutonImpression, BoutonDemandeInfo, BoutonBanquesDossier})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BoutonValider);
  boutons->addWidget(BoutonAnnuler);

  auto* v = new QVBoxLayout(this);
  v->addLayout(entete);
  v->addWidget(Grille, 1);
  v->addWidget(LabelMessage);
  v->addLayout(legende);
  v->addLayout(options);
  v->addLayout(totaux);
  v->addLayout(boutons);

  // A cell's post reads and writes the bases: a failure is reported and the grid shows the lines as they are.
  connect(Grille, &QTableWidget::cellChanged, this, [this](int Ligne, int Colonne) {
    try {
      CelluleModifiee(Ligne, Colonne);
    } catch (const std::exception& e) {
      AfficherMessage(e.what(), mtError, mbOKSeul);
      ChargerGrille();
    }
  });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    // Moving along one row keeps the message; a change of row clears it and repaints.
    if (Ligne == Avant) return;
    AfficherMessageGrille("", false);
    Grille->viewport()->update();  // the shading follows the current line group
  });
  connect(CheckBoxIgnorees, &QCheckBox::toggled, this, [this](bool) { ChargerGrille(); });
  connect(CheckBoxAffectees, &QCheckBox::toggled, this, [this](bool) { ChargerGrille(); });
  connect(ComboBoxOpe, &QComboBox::currentIndexChanged, this, [this](int) {
    // ChargerFiltreOperation refills this list during a load; without the test, each change of its
    // current entry would start another load.
    if (!FChargement) ChargerGrille();
  });
  connect(CheckBoxIntitule, &QCheckBox::toggled, this, [this](bool c) {
    Grille->setColumnHidden(cIntitule, !c);
    // Showing or hiding the account title changes the space left, so the label's width is computed
    // again.
    AjusterColonneLibelle();
  });
  connect(CheckBoxLibCplt, &QCheckBox::toggled, this, [this](bool) { ChargerGrille(); });
  connect(BoutonAjouter, &QPushButton::clicked, this, &TFormKELBanqueSaisie::Ajouter);
  connect(BoutonSupprimer, &QPushButton::clicked, this, &TFormKELBanqueSaisie::Supprimer);
  connect(BoutonIgnorer, &QPushButton::clicked, this, &TFormKELBanqueSaisie::Ignorer);
  connect(BoutonSuivant, &QPushButton::clicked, this, &TFormKELBanqueSaisie::Suivant);
  connect(BoutonValider, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BoutonAnnuler, &QPushButton::clicked, this, &TFormKELBanqueSaisie::Annuler);
  connect(MenuAffectation, &QMenu::aboutToShow, this, [this] {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_TRANSFERT FROM KEL_BANQUE WHERE KEL_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsInteger(ReleveEnCours);
    q->Open();
    q->First();
    // The complete reallocation is offered when the statement is not found or has no KEL_TRANSFERT
    // date. The base is asked at each opening of the menu, so the answer follows its present
    // state.
    ActionReaffectationComplete->setEnabled(q->Eof() || q->FieldByName("KEL_TRANSFERT").IsNull() ||
                                            q->FieldByName("KEL_TRANSFERT").AsDateTime() <= 0);
  });
  connect(ActionReaffectationComplete, &QAction::triggered, this, &TFormKELBanqueSaisie::ReaffectationComplete);
  connect(ActionNonAffectees, &QAction::triggered, this, [this] {
    FSaisie.ReaffecterNonAffectees();
    ChargerGrille();
    if (Grille->rowCount() > 0) Grille->setCurrentCell(0, cCompte);
  });
  connect(BoutonDoublons, &QPushButton::clicked, this, &TFormKELBanqueSaisie::ControlerDoublons);
  connect(BoutonRechEcr, &QPushButton::clicked, this, &TFormKELBanqueSaisie::RechercherEcriture);
  connect(BoutonImpression, &QPushButton::clicked, this, &TFormKELBanqueSaisie::Imprimer);
  // The settings windows change what the posts read (accounts, VAT rates, rules): the grid is read again after.
  connect(ActionPlanComptable, &QAction::triggered, this, [this] {
    TFormCompte fiche;
    fiche.AfficherFeuille();
    ChargerGrille();
  });
  connect(ActionTauxTVA, &QAction::triggered, this, [] {
    TFormParamTVA fiche;
    fiche.ShowModal();
  });
  connect(ActionCompteHT, &QAction::triggered, this, [] {
    TFormParamComptesHT fiche;
    fiche.ShowModal();
  });
  connect(ActionIntegration, &QAction::triggered, this, [this] {
    int32_t lot = 0, ord = 0;
    TLigneTravail l;
    // Without a readable current line, l is reset so that the settings window opens on the values
    // of a blank line.
    if (!LigneCourante(lot, ord) || !FSaisie.LireLigne(lot, ord, l)) l = TLigneTravail();
    TFormKELBanqueParam param(this);
    param.AfficherFeuille(Trim(l.Cpt), l.LibM);
    // The integration settings are loaded again, as the window just closed may have changed them.
    DataModuleKELBank().ChargerParametrageKELBank(true);
  });
  connect(BoutonDemandeInfo, &QPushButton::clicked, this, &TFormKELBanqueSaisie::DemanderInformation);
  connect(BoutonBanquesDossier, &QPushButton::clicked, this, &TFormKELBanqueSaisie::BanquesDossier);
  connect(ActionIgnorerJusquA, &QAction::triggered, this, &TFormKELBanqueSaisie::IgnorerJusquA);
  connect(ActionLibelleOrigine, &QAction::triggered, this, &TFormKELBanqueSaisie::RecupererLibelleOrigine);
  connect(ActionAjouterParametres, &QAction::triggered, this, &TFormKELBanqueSaisie::AjouterAuxParametres);
  connect(ActionAjouterComplement, &QAction::triggered, this, [this] {
    int32_t lot = 0, ord = 0;
    // The group and order go along so that ApresOutil can put the cursor back on the same line
    // after the rebuild.
    if (LigneCourante(lot, ord)) ApresOutil(FSaisie.AjouterLibelleComplementaire(lot, ord), lot, ord);
  });
  connect(ActionRemplacerParComplement, &QAction::triggered, this, [this] {
    int32_t lot = 0, ord = 0;
    if (LigneCourante(lot, ord)) ApresOutil(FSaisie.RemplacerParLibelleComplementaire(lot, ord), lot, ord);
  });
  connect(ActionAjouterTousComplements, &QAction::triggered, this, [this] {
    // This tool acts on the whole statement and needs no current line; the pair only serves to
    // find the cursor's line again. LigneCourante leaves both at -1 when there is none.
    int32_t lot = -1, ord = -1;
    LigneCourante(lot, ord);
    FSaisie.AjouterTousLibellesComplementaires();
    ApresOutil("", lot, ord);
  });
  connect(ActionRemplacerTousParComplements, &QAction::triggered, this, [this] {
    int32_t lot = -1, ord = -1;
    LigneCourante(lot, ord);
    FSaisie.RemplacerTousParLibellesComplementaires();
    ApresOutil("", lot, ord);
  });
  connect(ActionCopier, &QAction::triggered, this, &TFormKELBanqueSaisie::CopierReleve);
  connect(ActionRechercherRemplacer, &QAction::triggered, this, &TFormKELBanqueSaisie::RechercherRemplacer);
  connect(EditJournal, &QLineEdit::editingFinished, this, [this] { ControlerJournal(); });
  connect(BoutonJournal, &QPushButton::clicked, this, &TFormKELBanqueSaisie::ChoisirJournal);
  connect(EditCompteBanque, &QLineEdit::editingFinished, this, [this] { ControlerCompteBanque(); });
  connect(BoutonCompteBanque, &QPushButton::clicked, this, [this] {
    BoutonCompteBanque->Rechercher();
    // The account is checked, and its label shown, only when the search ended with a choice.
    if (BoutonCompteBanque->ClickOk()) ControlerCompteBanque();
  });
}

namespace {
// The dossier's basket in manual mode, on the web platform in company access, else on the component. It
// connects at its first reservation or release: a statement without documents opens without a connection
// (nor its message when the component cannot be reached).
class TPaniereDossier : public IPaniereReleve {
public:
  void ReserverDoc(int64_t DocID) override { Basket().ReserverDoc(DocID); }
  void LibererDoc(int64_t DocID) override { Basket().LibererDoc(DocID); }

private:
  // Creates the basket on the first call and keeps it for the next ones. The access mode is read
  // at that moment and holds for the life of the basket.
  TKELPaniere& Basket() {
    if (!FPaniere) FPaniere = std::make_unique<TKELPaniere>(msManuelle, DataModuleBDDCommun().ModeAccesClient() ? apAPI : apCOM);
    return *FPaniere;
  }
  std::unique_ptr<TKELPaniere> FPaniere;
};
}  // namespace

// Hands the settings to FSaisie, has it prepare the lines, fills the controls and runs the window
// until it is closed. An automatic statement goes through the preparation alone and returns
// without showing anything.
void TFormKELBanqueSaisie::AfficherFeuille() {
  // Each opening starts with a basket of its own, the one of an earlier opening freed.
  FPaniereDossier.reset();
  // A basket supplied in Paniere takes precedence; without one, the dossier's own is created here
  // and owned by the window.
  if (!Paniere) FPaniereDossier = std::make_unique<TPaniereDossier>();
  FSaisie.Paniere = Paniere ? Paniere : FPaniereDossier.get();
  FSaisie.ReleveEnCours = ReleveEnCours;
  FSaisie.ReleveAuto = ReleveAuto;
  FSaisie.Relais = Relais;
  // A line left pending by an earlier showing must not appear in this statement.
  FNouvelle.reset();
  BoutonDemandeInfo->setVisible(TSaisieReleve::DemandeInfoProposee(ReleveEnCours));
  if (ReleveAuto) {
    FSaisie.Preparer();
    // The pointer is cleared before the basket is destroyed, so FSaisie is not left with the
    // address of a freed object.
    FSaisie.Paniere = nullptr;
    FPaniereDossier.reset();
    return;
  }
  TAttente attente("AttenteChargementGrille");
  attente.SetTitre("Patientez");
  attente.SetTexte("Chargement de la grille...");
  // Preparer runs inside the wait window. The code after Executer reads what it has filled in: the
  // journal, the account and the period.
  attente.SurTraitement = [this](TAttente*) { FSaisie.Preparer(); };
  attente.Executer();
  // Each showing starts sorted on the date.
  FPremiereEntree = true;
  FIndexTri = "TMP_CLE";
  MarquerTitre(cDate, ">");
  BoutonBanquesDossier->setVisible(AutoriserFonction("TDBQ"));
  setWindowTitle(TexteSaisieQt(CodeCabinetEnCours() + " " + CodeDossierEnCours() + " " + NomDossier() + " - " +
                         "Saisie Intégration des relevés bancaires (CFONB)"));
  EditJournal->setText(TexteSaisieQt(FSaisie.Journal));
  EditCompteBanque->setText(TexteSaisieQt(FSaisie.CompteBanque));
  // Cleared before the search: a journal missing from the list leaves a blank instead of the label
  // of the previous statement.
  LabelLibJournal->clear();
  for (const TSaisieReleve::TJournalTresorerie& j : TSaisieReleve::JournauxTresorerie())
    if (j.Code == FSaisie.Journal) LabelLibJournal->setText(TexteSaisieQt(j.Libelle));
  LabelDevise->setText(TexteSaisieQt(TSaisieReleve::DeviseJournal(FSaisie.Journal)));
  LabelLibCompte->setText(TexteSaisieQt(FSaisie.CompteBanque.empty() ? "" : LibelleCompte(FSaisie.CompteBanque)));
  LabelPeriode->setText(TexteSaisieQt("Du " + DateToStr(FSaisie.PerDeb) + " au " + DateToStr(FSaisie.PerFin)));
  // Both filters start open, so lines hidden during an earlier showing are visible again.
  CheckBoxIgnorees->setChecked(true);
  CheckBoxAffectees->setChecked(true);
  LireAffichageIntitule();
  // Forgets the operation chosen earlier, so the refill in ChargerGrille falls back on the first
  // entry.
  ComboBoxOpe->clear();
  ChargerGrille();
  FSaisie.ViderReservations();
  Grille->setFocus();
  exec();
}

// Refills the list with the codes of the statement and puts the previous choice back. A code that
// has disappeared gives -1, raised to 0, so the first entry applies. It runs while FChargement is
// set, since refilling fires the list's change signal.
void TFormKELBanqueSaisie::ChargerFiltreOperation() {
  const QString choix = ComboBoxOpe->currentText();
  ComboBoxOpe->clear();
  for (const std::string& c : FSaisie.CodesOperation()) ComboBoxOpe->addItem(TexteSaisieQt(c));
  ComboBoxOpe->setCurrentIndex(std::max(0, ComboBoxOpe->findText(choix)));
}

// Rebuilds the rows from the work lines in the order of FIndexTri, applies the filters on ignored
// lines, allocated lines and operation code, and adds the pending line at the end. FChargement
// stays true meanwhile, so that filling cells is not taken for user edits. The current cell is
// lost, which is why callers select it again afterwards.
void TFormKELBanqueSaisie::ChargerGrille() {
  FChargement = true;
  ChargerFiltreOperation();
  // "00" shows every line; another code only the lines of that operation code.
  const std::string ope = ComboBoxOpe->currentText().left(2).toStdString();
  LabelLegendeVentilee->setVisible(FSaisie.LegendeVentilee());
  // The set holds groups, not single lines: with the allocated lines hidden, a line that has its
  // account still shows as long as its group is in the set.
  const std::set<int32_t>& nonAffectes = FSaisie.ListeLotNonAff();
  Grille->setRowCount(0);
  const QColor gris = CouleurQt(TGestionCouleur::StringToColorVR("GRISE_CLAIR_VR"));
  const std::vector<TLigneTravail> lignes = FSaisie.LignesSelonIndex(FIndexTri);
  // "Note" stays hidden until a line of the statement has a note.
  Grille->setColumnHidden(cNote, !FSaisie.ColonneNoteVisible());
  AjusterColonneLibelle();
  for (const TLigneTravail& l : lignes) {
    if (!CheckBoxIgnorees->isChecked() && l.NatM == NatureLigne::Ignoree) continue;
    if (!CheckBoxAffectees->isChecked() && !nonAffectes.count(l.Lot)) continue;
    // With 18 chosen, only the lines whose trimmed code is 18 go on. An empty choice, as when the
    // list has no entry, filters nothing.
    if (!ope.empty() && ope != "00" && Trim(l.Ope) != ope) continue;
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    // One text per column, in the order of the column constants. The nature, note and document
    // cells stay blank here and receive a picture below.
    const QString valeurs[cNombre] = {"",
                                      DateQt(l.DatM),
                                      TexteSaisieQt(l.PieM),
                                      TexteSaisieQt(l.Cpt),
                                      TexteSaisieQt(l.CptLib),
                                      TexteSaisieQt(l.LibM),
                                      MontantQt(l.DebM),
                                      MontantQt(l.CreM),
                                      TexteSaisieQt(l.Regl),
                                      "",
                                      "",
                                      MontantQt(l.MtOri),
                                      TexteSaisieQt(l.Ope),
                                      TexteSaisieQt(l.LibCplt)};
    for (int c = 0; c < cNombre; ++c) {
      auto* item = new QTableWidgetItem(valeurs[c]);
      // The keys are put in every cell because the delegate and CelluleCliquee read them from the
      // cell they are on, not from column 0.
      item->setData(RoleLot, l.Lot);
      item->setData(RoleOrd, l.Ord);
      const bool image = c == cNature || c == cNote || c == cGed;
      // Read-only cells are recognised by the editable flag alone, which ColonneSuivante and
      // CopierLigneDessus test too. An ignored line is read-only throughout.
      const bool lecture =
          image || c == cIntitule || c == cReleve || c == cOpe || (c == cLibCplt && !CheckBoxLibCplt->isChecked()) ||
          l.NatM == NatureLigne::Ignoree;
      if (lecture) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c == cNature) MettreImage(*item, ImageNature(l.NatM));
      if (c == cNote) MettreImage(*item, l.CodeNote == "C" ? "Note" : "");
      if (c == cGed) MettreImage(*item, ImageDocument(l.CodeGed));
      if (l.NatM == NatureLigne::Saisie && c >= cDate && c <= cRegl) item->setBackground(QColor(0xAD, 0xD3, 0xBF));
      if (c == cReleve || c == cOpe || c == cLibCplt) item->setBackground(gris);
      // The same dark green as LabelLegendeVentilee, the caption that explains these lines.
      if (Trim(l.Note) == NoteLigneVentilee && c >= cDate && c <= cLibelle) item->setForeground(Qt::darkGreen);
      Grille->setItem(r, c, item);
    }
  }
  // FSaisie does not know the pending line yet, so its row is drawn from FNouvelle. It must stay
  // the last row: Ajouter puts the cursor there and PosterNouvelle reads it from there.
  if (FNouvelle) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    for (int c = 0; c < cNombre; ++c) {
      auto* item = new QTableWidgetItem(c == cDate ? DateQt(FNouvelle->DatM) : c == cRegl ? TexteSaisieQt(FNouvelle->Regl) : QString());
      if (c == cNature || c == cNote || c == cGed) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      item->setData(RoleLot, FNouvelle->Lot);
      item->setData(RoleOrd, -1);
      Grille->setItem(r, c, item);
    }
  }
  FChargement = false;
  AfficherTotaux();
}

// The totals are computed by FSaisie without regard to what the grid shows, so hiding lines with
// the filters does not change them.
void TFormKELBanqueSaisie::AfficherTotaux() {
  const TTotauxReleve t = FSaisie.CalculerTotaux();
  LabelSoldeInitial->setText(TexteSaisieQt(CurrToStr(t.SoldeInitial)));
  LabelSoldeFinalOrigine->setText(TexteSaisieQt(CurrToStr(t.SoldeFinalOrigine)));
  LabelTotalDepenses->setText(TexteSaisieQt(CurrToStr(t.TotalDepenses)));
  LabelTotalRecettes->setText(TexteSaisieQt(CurrToStr(t.TotalRecettes)));
  LabelSoldeFinal->setText(TexteSaisieQt(CurrToStr(t.SoldeFinal)));
  LabelEcart->setText(TexteSaisieQt(CurrToStr(t.Ecart)));
}

// The alerte property tells a refusal from plain information, which the text alone would not. An
// empty text hides the line.
void TFormKELBanqueSaisie::AfficherMessageGrille(const std::string& Texte, bool Alerte) {
  LabelMessage->setText(TexteSaisieQt(Texte));
  LabelMessage->setProperty("alerte", Alerte);
  LabelMessage->setVisible(!Texte.empty());
}

// Starts from the stored line, or from FNouvelle for the row being added, then lays the texts of
// the cells over it. What is not read from a cell, such as the nature, keeps its stored value.
// False means that the row has no cell or that its line could not be read.
bool TFormKELBanqueSaisie::LigneDeLaGrille(int Ligne, TLigneTravail& L) const {
  const QTableWidgetItem* item = Grille->item(Ligne, 0);
  if (item == nullptr) return false;
  if (item->data(RoleOrd).toInt() < 0) {
    if (!FNouvelle) return false;
    L = *FNouvelle;
  } else if (!FSaisie.LireLigne(item->data(RoleLot).toInt(), item->data(RoleOrd).toInt(), L)) {
    return false;
  }
  const auto texte = [&](int c) { return Grille->item(Ligne, c) ? Grille->item(Ligne, c)->text().toStdString() : std::string(); };
  TDateTime d = 0;
  // floor drops any time of day. A text that is not a date leaves the stored date in place, so a
  // caller that must refuse it has to test the cell itself, as CelluleModifiee does.
  if (TryStrToDate(Trim(texte(cDate)), d)) L.DatM = std::floor(d);
  L.PieM = texte(cPiece);
  L.Cpt = Trim(texte(cCompte));
  L.LibM = texte(cLibelle);
  Currency m;
  // A blank or unreadable amount counts as zero, the counterpart of MontantQt.
  L.DebM = TryStrToCurr(Trim(texte(cDepense)), m) ? m : Currency();
  L.CreM = TryStrToCurr(Trim(texte(cRecette)), m) ? m : Currency();
  L.Regl = Trim(texte(cRegl));
  // The complement is taken from the grid only while its box makes the column editable; otherwise
  // the stored text stands.
  if (CheckBoxLibCplt->isChecked() && Grille->item(Ligne, cLibCplt) != nullptr) L.LibCplt = texte(cLibCplt);
  return true;
}

// Receives a cell's change, whether typed or set by a command such as ChoisirCompte or
// CopierLigneDessus. It checks the column concerned, posts the whole line, rebuilds the grid and
// returns to the same line. A failed check restores the cell and posts nothing.
void TFormKELBanqueSaisie::CelluleModifiee(int Ligne, int Colonne) {
  if (FChargement) return;
  TLigneTravail l;
  if (!LigneDeLaGrille(Ligne, l)) return;
  const bool nouvelle = Grille->item(Ligne, 0)->data(RoleOrd).toInt() < 0;
  if (Colonne == cDate) {
    // The text is read again from the cell because l still carries the previous date when the new
    // one is not valid.
    const std::string t = Trim(Grille->item(Ligne, cDate)->text().toStdString());
    TDateTime d = 0;
    if (!TryStrToDate(t, d)) {
      AfficherMessage("Date incorrecte !", mtWarning, mbOKSeul);
      RefuserCellule(Ligne, cDate, TexteSaisieQt(t));
      return;
    }
    // The closing date itself is accepted: for a statement ending on the 31st, the 31st passes and
    // the next day does not.
    if (std::floor(d) > FSaisie.PerFin) {
      AfficherMessage("Date supérieure à la date de fin du relevé !", mtWarning, mbOKSeul);
      RefuserCellule(Ligne, cDate, TexteSaisieQt(t));
      return;
    }
    FDateModifiee = true;
  }
  if (Colonne == cRegl) {
    bool connu = false;
    // The comparison is exact. It works for a typed v because the delegate has already replaced it
    // with the code V.
    for (const TModeReglement& m : ModesReglement()) connu = connu || l.Regl == m.Code;
    if (!connu) {
      AfficherMessageGrille("Mode de règlement inconnu !", true);
      RefuserCellule(Ligne, cRegl, TexteSaisieQt(l.Regl));
      return;
    }
  }
  // An empty account skips the check, so the cell can be cleared. The check may rewrite l.Cpt, so
  // it has to come before the post.
  if (Colonne == cCompte && !l.Cpt.empty() && !ControlerCompteCellule(Ligne, l)) return;
  // Kept before the post: if the post refuses the line because it is not complete yet, FNouvelle
  // holds what has been typed so far.
  if (nouvelle) FNouvelle = l;
  bool compteChange = Colonne == cCompte && !l.Cpt.empty() && CompteValideParEntree;
  // The flag is good for one edit of the account; left set, it would apply to the next one as
  // well.
  if (Colonne == cCompte) CompteValideParEntree = false;
  // A stored line counts as having a new account only for the edit that Enter validated. A line
  // being added may be refused at that moment and accepted later, on its amount for instance, so
  // the choice is remembered in FVentilerNouvelle and applied to each attempt.
  if (nouvelle) {
    if (Colonne == cCompte) FVentilerNouvelle = compteChange;
    compteChange = FVentilerNouvelle && !l.Cpt.empty();
  }
  const TControleLigne c = FSaisie.Poster(l, nouvelle, compteChange, FDateModifiee);
  // A refusal returns without a reload, so the cell keeps the typed value beside the message.
  if (c.Refus) {
    AfficherMessageGrille(c.Message, true);
    return;
  }
  // Has to precede the reload, which would otherwise draw the line twice: once from FSaisie and
  // once from FNouvelle.
  if (nouvelle) FNouvelle.reset();
  ChargerGrille();
  AfficherMessageGrille(c.Message, false);
  Selectionner(l.Lot, l.Ord, Colonne);
}

// On success L.Cpt holds the account as the check left it, which can differ from the text typed.
// On failure the cell is already restored and its editor about to reopen, so the caller just
// returns.
bool TFormKELBanqueSaisie::ControlerCompteCellule(int Ligne, TLigneTravail& L) {
  // The entry account check of the grids, over the chart with the header's journal (none in the separate
  // bank-statement program); a code missing from the chart passes, the transfer creates it.
  TTexteCompteSaisi compte(L.Cpt);
  // Over the whole chart, collective accounts included, so that they are named as such.
  if (!FTableComptes) FTableComptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false);
  TKELTable* comptes = FTableComptes.get();
  const std::string journal = EstProgrammeBanque() ? std::string() : Trim(EditJournal->text().toStdString());
  // Opened at the first account checked and left open for the next ones.
  if (!comptes->Active()) comptes->Open();
  const bool accepte = ControleCompteSaisi(compte, comptes, journal, false, false, nullptr, 0);
  // A code missing from the chart was appended by the check: nothing of it is kept here.
  if (comptes->State() == dsInsert || comptes->State() == dsEdit) comptes->Cancel();
  if (accepte) {
    L.Cpt = Trim(compte.Texte());
    return true;
  }
  RefuserCellule(Ligne, cCompte, TexteSaisieQt(L.Cpt));
  return false;
}

// Puts the held value back in the cell, then reopens the editor on the refused text for
// correction. Because the cell is restored first, leaving that editor without validating shows the
// value really held. For a line being added, the date and the mode come from FNouvelle, and the
// account goes back to blank.
void TFormKELBanqueSaisie::RefuserCellule(int Ligne, int Colonne, const QString& Tape) {
  TLigneTravail stockee;
  const QTableWidgetItem* premier = Grille->item(Ligne, 0);
  const bool connue = premier != nullptr && premier->data(RoleOrd).toInt() >= 0 &&
                      FSaisie.LireLigne(premier->data(RoleLot).toInt(), premier->data(RoleOrd).toInt(), stockee);
  QString avant;
  if (Colonne == cCompte) avant = TexteSaisieQt(connue ? stockee.Cpt : std::string());
  else if (Colonne == cDate) avant = DateQt(connue ? stockee.DatM : (FNouvelle ? FNouvelle->DatM : 0));
  else if (Colonne == cRegl) avant = TexteSaisieQt(connue ? stockee.Regl : std::string(FNouvelle ? FNouvelle->Regl : "R"));
  // Without this flag, restoring the text would raise cellChanged and be checked and posted as
  // another edit.
  FChargement = true;
  Grille->item(Ligne, Colonne)->setText(avant);
  FChargement = false;
  QPointer<TFormKELBanqueSaisie> f(this);
  // Queued because the editor that caused the change is still closing; the new one opens once that
  // is over. The row is tested again, as the grid may have become shorter in between.
  QMetaObject::invokeMethod(
      this, [f, Ligne, Colonne, Tape] {
        if (!f || Ligne >= f->Grille->rowCount()) return;
        f->Grille->setCurrentCell(Ligne, Colonne);
        f->Grille->editItem(f->Grille->item(Ligne, Colonne));
        // The search goes down through child widgets, so in the payment column it finds the line
        // inside the list.
        if (auto* editeur = f->Grille->viewport()->findChild<QLineEdit*>()) editeur->setText(Tape);
      },
      Qt::QueuedConnection);
}

// Finds the row by its keys, since a rebuild or another sort order can move it. When a filter
// hides the line, no row matches and the current cell is left as it is. It relies on each row
// having an item in column 0, which ChargerGrille provides.
void TFormKELBanqueSaisie::Selectionner(int32_t Lot, int32_t Ord, int Colonne) {
  for (int r = 0; r < Grille->rowCount(); ++r) {
    const QTableWidgetItem* item = Grille->item(r, 0);
    if (item->data(RoleLot).toInt() == Lot && item->data(RoleOrd).toInt() == Ord) {
      Grille->setCurrentCell(r, Colonne);
      return;
    }
  }
}

// One line at most is pending: another call keeps the existing one and puts the cursor back on its
// account, in the last row.
void TFormKELBanqueSaisie::Ajouter() {
  if (!FNouvelle) {
    FNouvelle = FSaisie.NouvelleLigne();
    FVentilerNouvelle = false;
  }
  ChargerGrille();
  Grille->setCurrentCell(Grille->rowCount() - 1, cCompte);
  Grille->setFocus();
}

void TFormKELBanqueSaisie::Supprimer() {
  const int r = Grille->currentRow();
  if (r < 0 || Grille->item(r, 0) == nullptr) return;
  const int32_t lot = Grille->item(r, 0)->data(RoleLot).toInt(), ord = Grille->item(r, 0)->data(RoleOrd).toInt();
  TLigneTravail l;
  // The line being added is a line typed by the user: asked as the others, then dropped without a write.
  if (ord >= 0) {
    if (!FSaisie.LireLigne(lot, ord, l)) return;
    // An imported line with order 0 cannot be deleted. One with order 1 or more can, and so can a
    // typed line whatever its order.
    if (l.NatM != NatureLigne::Saisie && l.Ord < 1) {
      AfficherMessageGrille("Vous ne pouvez pas supprimer une ligne d'origine !", true);
      return;
    }
  }
  if (AfficherMessage("Vous allez supprimer la ligne en cours, \r\nEtes vous sûr de vouloir continuer ?", mtConfirmation, mbYesNo) !=
      mrYes)
    return;
  if (ord < 0) FNouvelle.reset();
  else FSaisie.Supprimer(lot, ord);
  ChargerGrille();
  // The cursor stays at the same row number, where the following line now stands, or goes to the
  // new last row: if row 9 of 0 to 9 is the one removed, it lands on row 8.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(std::min(r, Grille->rowCount() - 1), cDate);
}

// The pending line, whose order is negative, cannot be ignored. The call to FSaisie returns its
// refusal as a text; an empty one means that it was done, and the grid is then rebuilt.
void TFormKELBanqueSaisie::Ignorer() {
  const int r = Grille->currentRow();
  if (r < 0 || Grille->item(r, 0) == nullptr || Grille->item(r, 0)->data(RoleOrd).toInt() < 0) return;
  const int32_t lot = Grille->item(r, 0)->data(RoleLot).toInt(), ord = Grille->item(r, 0)->data(RoleOrd).toInt();
  const std::string refus = FSaisie.Ignorer(lot, ord, true);
  if (!refus.empty()) {
    AfficherMessageGrille(refus, true);
    return;
  }
  ChargerGrille();
  Selectionner(lot, ord, cCompte);
  Grille->setFocus();
}

// The search goes downwards and does not wrap. With rows 0 to 5, the cursor on row 1 and accounts
// missing on rows 0 and 4, it goes to 4, and from there to row 5, the last one. An empty grid
// gives -1 and no move.
void TFormKELBanqueSaisie::Suivant() {
  const int r = Grille->currentRow();
  // Among the lines shown, the next one without account; the last stays current at the end.
  int cible = Grille->rowCount() - 1;
  for (int i = r + 1; i < Grille->rowCount(); ++i) {
    if (Grille->item(i, cCompte) && Trim(Grille->item(i, cCompte)->text().toStdString()).empty()) {
      cible = i;
      break;
    }
  }
  if (cible >= 0) Grille->setCurrentCell(cible, cCompte);
  Grille->setFocus();
}

// The statement is saved before the count and the request, neither of which is handed the lines of
// this window. With no account missing the window stays open; it closes with mrOk only once the
// request window reports success.
void TFormKELBanqueSaisie::DemanderInformation() {
  if (!EnregistrerReleve()) return;
  if (TSaisieReleve::LignesOrigineSansCompte() == 0) {
    AfficherMessage("Aucun compte à renseigner !", mtWarning, mbOKSeul);
    return;
  }
  TNoteEcr note;
  if (note.AfficherFeuille("Demande d'information complémentaire", 0, ReleveEnCours, nullptr, true)) FermerAvecResultat(mrOk);
}

void TFormKELBanqueSaisie::BanquesDossier() {
  OuvrirBanqueDossierDuReleve(ReleveEnCours, CodeCabinetEnCours(), CodeDossierEnCours());
}

// Closes only after a successful save. On false the window is still open, with a message about the
// refused line or the failure.
bool TFormKELBanqueSaisie::Valider() {
  if (!EnregistrerReleve()) return false;
  FermerAvecResultat(mrOk);
  return true;
}

// Posts the pending line for the actions that need the lines complete, and returns true when there
// is none. On a refusal FNouvelle is kept and the message says why, so the caller must stop there.
bool TFormKELBanqueSaisie::PosterNouvelle() {
  if (!FNouvelle) return true;
  // The pending line is the last row, where ChargerGrille draws it.
  const int r = Grille->rowCount() - 1;
  TLigneTravail l;
  if (LigneDeLaGrille(r, l)) {
    const TControleLigne c = FSaisie.Poster(l, true, FVentilerNouvelle && !l.Cpt.empty(), FDateModifiee);
    if (c.Refus) {
      AfficherMessageGrille(c.Message, true);
      return false;
    }
  }
  FNouvelle.reset();
  return true;
}

bool TFormKELBanqueSaisie::EnregistrerReleve() {
  if (!PosterNouvelle()) return false;
  // The header is copied at the last moment, so a journal or an account typed without leaving its
  // field is saved too.
  FSaisie.Journal = Trim(EditJournal->text().toStdString());
  FSaisie.CompteBanque = Trim(EditCompteBanque->text().toStdString());
  TAttente attente("AttenteEnregistrementReleve");
  attente.SetTitre("Patientez");
  attente.SetTexte("Enregistrement du relevé en cours...");
  attente.SurTraitement = [this](TAttente*) { FSaisie.Enregistrer(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The failure was reported by the wait; the window stays open on the lines typed, never closed as saved.
    return false;
  }
  return true;
}

// Removes any earlier mark from the titles before adding the new one: Date > turned round becomes
// Date <, not Date > <. The mark is more than decoration, as TrierSelonColonne reads the current
// direction from it.
void TFormKELBanqueSaisie::MarquerTitre(int Colonne, const char* Marque) {
  for (int c = 0; c < cNombre; ++c) {
    QTableWidgetItem* titre = Grille->horizontalHeaderItem(c);
    QString texte = titre->text();
    const int marque = texte.indexOf(QRegularExpression("[<>]"));
    if (marque >= 0) texte = texte.left(marque);
    texte = texte.trimmed();
    QFont police = titre->font();
    police.setBold(c == Colonne);
    titre->setFont(police);
    titre->setText(c == Colonne ? texte + " " + Marque : texte);
  }
}

// Apart from the first click after opening, a new column sorts upwards and each further click on
// it reverses the order: TMP_DEBM, then TMP_DEBM_DESC, then TMP_DEBM again. Columns without an
// index do nothing.
void TFormKELBanqueSaisie::TrierSelonColonne(int Colonne) {
  const std::string index = IndexColonne(Colonne);
  if (index.empty()) return;
  if (FPremiereEntree) {
    // The first click only confirms the date order, whatever its column.
    FPremiereEntree = false;
    FIndexTri = "TMP_CLE";
    MarquerTitre(cDate, ">");
  } else if (Grille->horizontalHeaderItem(Colonne)->text().endsWith(">")) {
    FIndexTri = index + "_DESC";
    MarquerTitre(Colonne, "<");
  } else {
    FIndexTri = index;
    MarquerTitre(Colonne, ">");
  }
  ChargerGrille();
  Grille->setFocus();
}

// A close with mrCancel becomes a decision: yes saves and returns mrOk, while any other answer
// undoes the reservations and returns mrAbort. The caller therefore does not receive mrCancel.
// Other results pass through without a question.
void TFormKELBanqueSaisie::done(int Resultat) {
  if (Resultat == mrCancel) {
    // The close box (or Escape) offers to keep the work; a pending line its checks refuse keeps the window
    // open rather than dropping what was typed.
    if (AfficherMessage("Voulez-vous valider les modifications ?", mtConfirmation, mbYesNo) == mrYes) {
      if (!EnregistrerReleve()) return;
      Resultat = mrOk;
    } else {
      FSaisie.AnnulerReservations();
      Resultat = mrAbort;
    }
  }
  EnregistrerAffichageIntitule();
  // The basket has to outlive the saving and the undoing of reservations above, so it goes only
  // now, with the pointer in FSaisie cleared first.
  FSaisie.Paniere = nullptr;
  FPaniereDossier.reset();
  TFicheBDD::done(Resultat);
}

namespace {
constexpr const char* CleKELBanque = "Software\\VELTA-ROMIS\\KELBanque";
constexpr const char* ValeurAfficherIntitule = "Afficher_Libelle_Compte";
}  // namespace

void TFormKELBanqueSaisie::LireAffichageIntitule() {
  TRegistre r;
  r.SetChemin(CleKELBanque);
  r.Charger();
  CheckBoxIntitule->setChecked(r.Champ(ValeurAfficherIntitule, false).AsBoolean());
  // Applied directly as well, because the box emits no signal when the stored choice equals its
  // present state.
  Grille->setColumnHidden(cIntitule, !CheckBoxIntitule->isChecked());
  FIntituleLu = true;
}

void TFormKELBanqueSaisie::EnregistrerAffichageIntitule() {
  // Only a state read from the registry goes back to it: an automatic run never shows the box, and writing
  // its unread default would reset the user's choice.
  if (!FIntituleLu) return;
  TRegistre r;
  r.SetChemin(CleKELBanque);
  r.Charger();
  r.Champ(ValeurAfficherIntitule, false).SetAsBoolean(CheckBoxIntitule->isChecked());
  r.Enregistrer();
}

// Undoes the reservations, then closes with mrAbort, which done does not question again as it
// would mrCancel.
void TFormKELBanqueSaisie::Annuler() {
  if (AfficherMessage("Vous allez fermer sans enregistrer les modifications, êtes-vous sûr ?", mtWarning, mbYesNo) != mrYes)
    return;
  FSaisie.AnnulerReservations();
  FermerAvecResultat(mrAbort);
}

// An accepted journal also replaces the bank account with the one attached to it, along with the
// labels and the currency. An empty code passes and changes nothing; an unknown one leaves the
// account and labels as they were.
bool TFormKELBanqueSaisie::ControlerJournal() {
  const std::string code = Trim(EditJournal->text().toStdString());
  if (code.empty()) return true;
  // Only the treasury journals the chooser offers are known here.
  for (const TSaisieReleve::TJournalTresorerie& j : TSaisieReleve::JournauxTresorerie()) {
    if (j.Code != code) continue;
    LabelLibJournal->setText(TexteSaisieQt(j.Libelle));
    LabelDevise->setText(TexteSaisieQt(TSaisieReleve::DeviseJournal(j.Code)));
    EditCompteBanque->setText(TexteSaisieQt(j.Compte));
    LabelLibCompte->setText(TexteSaisieQt(j.Compte.empty() ? "" : LibelleCompte(j.Compte)));
    return true;
  }
  AfficherMessage("Le code journal n'existe pas", mtError, mbOKSeul);
  return false;
}

void TFormKELBanqueSaisie::ChoisirJournal() {
  // The accounts are compared as text: 512 and 54 pass, while 531, between 53 and 54, does not. A
  // journal without an account needs the IS NULL test, since a comparison with null would drop it.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT JNL_CODE, JNL_LIB, JNL_CF0 FROM JOURNAL WHERE (JNL_NATURE = 3) AND ((JNL_CF0 IS NULL) OR "
                                "(JNL_CF0 < \"53\") OR (JNL_CF0 >= \"54\")) ORDER BY JNL_CODE",
                                false);
  q->Open();
  if (!ChoisirEnregListe(*q, {.Titre = "Sélection d'un journal", .NomChamp = "Code journal", .Champ = "JNL_CODE",
                              .Majuscule = ecUpperCase, .Titres = {{"JNL_LIB", "Libellé"}, {"JNL_CF0", "Compte de banque"}}}) ||
      q->IsEmpty())
    return;
  EditJournal->setText(TexteSaisieQt(Trim(q->FieldByName("JNL_CODE").AsString())));
  // Setting the text from code does not emit editingFinished, so the check that fills the account
  // and the labels is called here.
  ControlerJournal();
}

// Accepts a blank or an account starting with 51 or 52: 512100 passes and 401 is refused. A single
// 5 is refused as well, since it is shorter than either prefix. A refusal puts the focus back on
// the field.
bool TFormKELBanqueSaisie::ControlerCompteBanque() {
  const std::string cpt = Trim(EditCompteBanque->text().toStdString());
  if (!cpt.empty() && cpt.compare(0, 2, "51") != 0 && cpt.compare(0, 2, "52") != 0) {
    AfficherMessage("Le compte saisi n'est pas un compte de banque !", mtInformation, mbOKSeul);
    EditCompteBanque->setFocus();
    return false;
  }
  LabelLibCompte->setText(TexteSaisieQt(cpt.empty() ? "" : LibelleCompte(cpt)));
  return true;
}

// Serves F4 when the focus is outside the grid; within it, eventFilter has already taken the key.
void TFormKELBanqueSaisie::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F4) {
    Suivant();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// The label gets what the other visible columns leave: in a grid 1200 wide with 900 in use, 1200 -
// 900 - 45 = 255. Below 200 the minimum applies and the grid scrolls sideways.
void TFormKELBanqueSaisie::AjusterColonneLibelle() {
  int autres = 0;
  for (int c = 0; c < cNombre; ++c)
    if (c != cLibelle && !Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  Grille->setColumnWidth(cLibelle, std::max(200, Grille->width() - autres - 45));
}

// True for rows of the current line's group, the current row included. The line being added has a
// negative order and matches nothing. Without a current row the item is null and the answer is
// false.
bool TFormKELBanqueSaisie::LigneDuLotCourant(int Ligne) const {
  const QTableWidgetItem* courante = Grille->item(Grille->currentRow(), 0);
  const QTableWidgetItem* item = Grille->item(Ligne, 0);
  return courante != nullptr && item != nullptr && courante->data(RoleOrd).toInt() >= 0 && item->data(RoleOrd).toInt() >= 0 &&
         item->data(RoleLot).toInt() == courante->data(RoleLot).toInt();
}

// Handles the keys of the grid while no cell is being edited; those typed in an editor go to the
// delegate. Returning true keeps the table from acting on the same key as well.
bool TFormKELBanqueSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  if (FiltrerToucheCode(EditJournal, Objet, Event)) return true;
  if (Objet == Grille && Event->type() == QEvent::Resize) AjusterColonneLibelle();
  // Typing clears the message line.
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const QString texte = static_cast<QKeyEvent*>(Event)->text();
    if (!texte.isEmpty() && texte.at(0).isPrint()) AfficherMessageGrille("", false);
  }
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_F4) {
      Suivant();
      return true;
    }
    // Up and Down post the line added first: refused, it keeps the cursor with the message of its check.
    if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && FNouvelle) {
      // Saved before the post, which clears FNouvelle, and before the rebuild, which loses the
      // current cell.
      const int32_t lot = FNouvelle->Lot;
      const int colonne = std::max(Grille->currentColumn(), 0);
      if (!PosterNouvelle()) return true;
      ChargerGrille();
      for (int r = 0; r < Grille->rowCount(); ++r)
        if (Grille->item(r, 0)->data(RoleLot).toInt() == lot && Grille->item(r, 0)->data(RoleOrd).toInt() == 0) {
          // The posted line can land anywhere in the sort order, so the move starts from its new
          // row: from row 7, Up goes to 6 and Down to 8. At either end the clamp keeps the cursor
          // in the grid.
          const int cible = std::clamp(r + (k->key() == Qt::Key_Up ? -1 : 1), 0, Grille->rowCount() - 1);
          Grille->setCurrentCell(cible, colonne);
        }
      return true;
    }
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      Supprimer();
      return true;
    }
    if (k->key() == Qt::Key_F6) {
      ChoisirCompte();
      return true;
    }
    if (k->key() == Qt::Key_F7) {
      CopierLigneDessus();
      return true;
    }
    if (k->key() == Qt::Key_Asterisk) {
      LibelleDuCompte();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      int32_t lot = 0, ord = 0;
      // LigneCourante is false on the line being added, so Enter just moves to the next editable
      // cell there; a stored line follows the moves of ApresValidationCellule.
      if (LigneCourante(lot, ord)) ApresValidationCellule(lot, ord, Grille->currentRow(), Grille->currentColumn(), false);
      else ColonneSuivante();
      return true;
    }
    // Tab in "R" ends the line as Enter in the label does; elsewhere Tab moves cell by cell.
    if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier && Grille->currentColumn() == cRegl) {
      int32_t lot = 0, ord = 0;
      if (LigneCourante(lot, ord)) ApresValidationCellule(lot, ord, Grille->currentRow(), cRegl, true);
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- Keyboard commands of the grid ----------------------------------------------------------------------------

void TFormKELBanqueSaisie::ApresValidationCellule(int32_t Lot, int32_t Ord, int Ligne, int Colonne, bool Tabulation) {
  CompteValideParEntree = false;  // an Enter that changed nothing
  TLigneTravail l;
  const bool affectee = Ord >= 0 && FSaisie.LireLigne(Lot, Ord, l) && !Trim(l.Cpt).empty();
  // The line is looked up by its keys because the post may have moved it. r stays at -1 when it is
  // no longer shown, as happens once it is allocated and the allocated lines are hidden.
  int r = -1;
  for (int i = 0; i < Grille->rowCount(); ++i)
    if (Grille->item(i, 0)->data(RoleLot).toInt() == Lot && Grille->item(i, 0)->data(RoleOrd).toInt() == Ord) r = i;
  const bool finLigne = Colonne == cLibelle || Tabulation;
  // With the allocated lines hidden, a finished line is gone or about to go, so the cursor is
  // placed from the row it had: one above, or row 0 if it was the first. When the grid is empty,
  // everything is allocated and saving the statement is offered.
  if (!CheckBoxAffectees->isChecked() && affectee && (r < 0 || finLigne)) {
    if (Grille->rowCount() > 0) {
      Grille->setCurrentCell(std::clamp(Ligne - 1, 0, Grille->rowCount() - 1), cCompte);
    } else if (AfficherMessage("Toutes vos lignes sont affectées, voulez vous valider le relevé ?", mtWarning, mbYesNo) == mrYes) {
      Valider();
    }
    return;
  }
  if (r < 0) return;
  // Enter in the complement goes down to the next line's date rather than to its account.
  if (Colonne == cLibCplt && CheckBoxLibCplt->isChecked()) {
    if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, cDate);
    return;
  }
  // Enter in the label, or Tab in the payment mode, ends the line and goes to the next account. On
  // the last row the cursor does not move.
  if (finLigne) {
    if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, cCompte);
    return;
  }
  // ColonneSuivante starts from the current cell, which the rebuild may have moved, so the
  // validated cell is made current first.
  Grille->setCurrentCell(r, Colonne);
  ColonneSuivante();
}

// Numbers the cells row by row so that a single loop crosses rows: with 14 columns, row 2 column
// 13 is 41, and 42 is row 3 column 0. Hidden, read-only and missing cells are passed over. If none
// is left, the cursor stays.
void TFormKELBanqueSaisie::ColonneSuivante() {
  const int r = std::max(Grille->currentRow(), 0);
  for (int i = r * cNombre + Grille->currentColumn() + 1; i < Grille->rowCount() * cNombre; ++i) {
    const QTableWidgetItem* item = Grille->item(i / cNombre, i % cNombre);
    if (item != nullptr && !Grille->isColumnHidden(i % cNombre) && (item->flags() & Qt::ItemIsEditable)) {
      Grille->setCurrentCell(i / cNombre, i % cNombre);
      return;
    }
  }
}

// Works in the account column of a stored line that is not ignored. Closing the chart without a
// choice, or with a blank code, changes nothing.
void TFormKELBanqueSaisie::ChoisirCompte() {
  int32_t lot = 0, ord = 0;
  TLigneTravail l;
  const int r = Grille->currentRow();
  if (Grille->currentColumn() != cCompte || !LigneCourante(lot, ord) || !FSaisie.LireLigne(lot, ord, l) ||
      l.NatM == NatureLigne::Ignoree)
    return;
  std::string code, lib;
  if (!AfficherPlanComptable(Trim(l.Cpt), "0", "ZZZZZZZZZZZZ", code, lib, ' ') || Trim(code).empty()) return;
  // The chosen account goes through the same checks and post as one typed in the cell.
  CompteValideParEntree = true;
  // setText raises cellChanged at once, so the post and the rebuild take place inside this call.
  // Afterwards row r may hold another line, hence the selection by keys below.
  Grille->item(r, cCompte)->setText(TexteSaisieQt(Trim(code)));
  // An account identical to the one in the cell raises no signal, so the flag may still be set
  // here.
  CompteValideParEntree = false;
  Selectionner(lot, ord, cLibelle);
}

// Gives the cell the value of the one above and goes down a row, so that repeating the key fills a
// column. The copy goes through the checks and the post of a typed value. The first row, the
// account title and the statement amount are excluded.
void TFormKELBanqueSaisie::CopierLigneDessus() {
  const int r = Grille->currentRow(), c = Grille->currentColumn();
  int32_t lot = 0, ord = 0;
  TLigneTravail l;
  if (r <= 0 || Grille->rowCount() < 2 || c == cIntitule || c == cReleve || !LigneCourante(lot, ord) ||
      !FSaisie.LireLigne(lot, ord, l) || l.NatM == NatureLigne::Ignoree)
    return;
  QTableWidgetItem* item = Grille->item(r, c);
  const QTableWidgetItem* dessus = Grille->item(r - 1, c);
  if (item == nullptr || dessus == nullptr || !(item->flags() & Qt::ItemIsEditable)) return;
  // Equal texts are left alone, as there is nothing to post.
  if (item->text() != dessus->text()) item->setText(dessus->text());
  Selectionner(lot, ord, c);
  // The row is read again from the grid, since the post may have moved the line.
  if (Grille->currentRow() + 1 < Grille->rowCount()) Grille->setCurrentCell(Grille->currentRow() + 1, c);
}

// The asterisk, in the label column, replaces the label with that of the line's account; a line
// without an account or an ignored one is left as it is. The change is posted through cellChanged
// like a typed label.
void TFormKELBanqueSaisie::LibelleDuCompte() {
  int32_t lot = 0, ord = 0;
  TLigneTravail l;
  if (Grille->currentColumn() != cLibelle || !LigneCourante(lot, ord) || !FSaisie.LireLigne(lot, ord, l) ||
      l.NatM == NatureLigne::Ignoree || Trim(l.Cpt).empty())
    return;
  Grille->item(Grille->currentRow(), cLibelle)->setText(TexteSaisieQt(LibelleCompte(Trim(l.Cpt))));
  Selectionner(lot, ord, cDepense);
}

// ---- Allocation and label tools -------------------------------------------------------------------------------

bool TFormKELBanqueSaisie::LigneCourante(int32_t& Lot, int32_t& Ord) const {
  const int r = Grille->currentRow();
  // False without a current row and on the line being added. Lot and Ord then keep the values the
  // caller gave them, which the tools that start from -1 rely on.
  if (r < 0 || Grille->item(r, 0) == nullptr || Grille->item(r, 0)->data(RoleOrd).toInt() < 0) return false;
  Lot = Grille->item(r, 0)->data(RoleLot).toInt();
  Ord = Grille->item(r, 0)->data(RoleOrd).toInt();
  return true;
}

// Common end of the label and document tools. A refusal is shown and the grid left alone; an empty
// text means success, so the grid is rebuilt and the cursor goes back to its line.
void TFormKELBanqueSaisie::ApresOutil(const std::string& Refus, int32_t Lot, int32_t Ord) {
  if (!Refus.empty()) {
    AfficherMessage(Refus, mtWarning, mbOKSeul);
    return;
  }
  // Read before the rebuild, which loses the current cell; -1, for no current cell, is raised to
  // 0.
  const int colonne = std::max(Grille->currentColumn(), 0);
  ChargerGrille();
  Selectionner(Lot, Ord, colonne);
}

void TFormKELBanqueSaisie::ReaffectationComplete() {
  if (AfficherMessage("Etes-vous sûr de vouloir réinitialiser le relevé, et perdre la saisie en cours ?", mtWarning, mbYesNo) != mrYes)
    return;
  // The pending line goes with the rest of the typed work; otherwise the reload would show it
  // again on the reset statement.
  FNouvelle.reset();
  FSaisie.ReaffecterTout();
  ChargerGrille();
}

// The duplicates are counted first and ignored only after a yes, so a refusal leaves the lines
// untouched.
void TFormKELBanqueSaisie::ControlerDoublons() {
  const int32_t n = FSaisie.CompterDoublons();
  if (n == 0) {
    AfficherMessage("Aucun doublon détecté !", mtWarning, mbOKSeul);
    return;
  }
  if (AfficherMessage(Format("Le programme a détecté %d lignes en doublons !%sVoulez-vous les ignorer ?", n, "\r\n"), mtWarning,
                      mbYesNo) != mrYes)
    return;
  FSaisie.IgnorerDoublons();
  ChargerGrille();
}

void TFormKELBanqueSaisie::RechercherEcriture() {
  // Taking the focus from the grid ends an open cell edit, so its value is committed before the
  // line is read.
  BoutonRechEcr->setFocus();
  int32_t lot = 0, ord = 0;
  // The keys and the column are taken before the pending line is posted. They are used again after
  // the search, to return to the line and to post the account found.
  const bool surLigne = LigneCourante(lot, ord);
  const int colonne = std::max(Grille->currentColumn(), 0);
  if (!PosterNouvelle()) return;
  TLigneTravail l;
  if (!surLigne || !FSaisie.LireLigne(lot, ord, l)) return;
  // An expense is searched by its amount, any other line by its receipt: with 0 and 120, the
  // search is for 120.
  const Currency montant = l.DebM > Currency() ? l.DebM : l.CreM;
  std::string compte;
  int32_t leCode = -1;
  bool choisi = false;
  // A search function supplied from outside takes the place of the window and fills the same
  // results.
  if (RechercheEcriture) {
    choisi = RechercheEcriture(montant, compte, leCode);
  } else {
    TFormSelectionSomme recherche;
    recherche.ModeSelect = true;
    recherche.Revision = false;
    recherche.SetSomme(montant);
    if (recherche.AfficherFeuille() == mrOk) {
      choisi = true;
      compte = recherche.CodeCompteRech;
      leCode = recherche.LeCodeRech;
    }
  }
  ChargerGrille();
  Selectionner(lot, ord, colonne);
  compte = Trim(compte);
  // A search closed without a choice, or one that returns no account, leaves the line as it was.
  if (!choisi || compte.empty()) return;
  l.Cpt = compte;
  l.LeCode = leCode;
  // Posted as an existing line whose account has changed, hence false, then true. The line is the
  // one read before the search, with the account and the entry's code added.
  const TControleLigne c = FSaisie.Poster(l, false, true, FDateModifiee);
  if (c.Refus) {
    AfficherMessageGrille(c.Message, true);
    return;
  }
  ChargerGrille();
  AfficherMessageGrille(c.Message, false);
  Selectionner(lot, ord, cCompte);
  Grille->setFocus();
}

// The statement is saved first because the edition receives nothing but its number and loads the
// data itself. If the save fails, nothing is printed.
void TFormKELBanqueSaisie::Imprimer() {
  if (AfficherMessage("Toutes les modifications effectuées sur le relevé en cours vont être validées, êtes-vous sûr ?", mtWarning,
                      mbYesNo) != mrYes)
    return;
  if (!EnregistrerReleve()) return;
  TFormKELBanqueEditionListRelDetail edition;
  edition.CodeRel = ReleveEnCours;
  if (edition.ChargementEdition()) {
    // A preview function supplied from outside replaces the modal preview.
    if (ApercuListe) ApercuListe(edition);
    else edition.PrevisualiserModal();
  } else {
    AfficherMessage("Aucun relevé à éditer !", mtInformation, mbOKSeul);
  }
  // The save wrote the lines back; the grid shows the work table as it now stands.
  ChargerGrille();
}

// The limit is Dat, not DatM, the date that the grid shows and the user can change.
void TFormKELBanqueSaisie::IgnorerJusquA() {
  int32_t lot = 0, ord = 0;
  TLigneTravail l;
  if (!LigneCourante(lot, ord) || !FSaisie.LireLigne(lot, ord, l)) return;
  FSaisie.IgnorerJusquA(l.Dat);
  ChargerGrille();
  Selectionner(lot, ord, std::max(Grille->currentColumn(), 0));
  if (Grille->isVisible()) Grille->setFocus();
}

void TFormKELBanqueSaisie::RecupererLibelleOrigine() {
  if (!FListRecherche.empty()) {
    FIndexRecherche = FIndexRecherche + 1 >= FListRecherche.size() ? 0 : FIndexRecherche + 1;
    return;
  }
  int32_t lot = 0, ord = 0;
  TLigneTravail l;
  if (Grille->currentColumn() != cLibelle || !LigneCourante(lot, ord) || !FSaisie.LireLigne(lot, ord, l)) return;
  // An ignored line cannot be edited, and a label that is already the original needs no post.
  if (l.NatM == NatureLigne::Ignoree || l.LibM == l.Lib) return;
  // Goes through cellChanged, so the restored label is posted like a typed one.
  Grille->item(Grille->currentRow(), cLibelle)->setText(TexteSaisieQt(l.Lib));
}

void TFormKELBanqueSaisie::AjouterAuxParametres() {
  int32_t lot = 0, ord = 0;
  TLigneTravail l;
  if (!LigneCourante(lot, ord) || !FSaisie.LireLigne(lot, ord, l)) return;
  // The settings window opens only when the addition was not refused. It is given the account and
  // label read beforehand, so the user sees the settings for this line.
  const std::string refus = FSaisie.AjouterAuxParametres(lot, ord);
  if (!refus.empty()) {
    AfficherMessage(refus, mtInformation, mbOKSeul);
    return;
  }
  TFormKELBanqueParam param(this);
  param.AfficherFeuille(Trim(l.Cpt), l.LibM);
  DataModuleKELBank().ChargerParametrageKELBank(true);
}

void TFormKELBanqueSaisie::CopierReleve() {
  // A missing journal or bank account does not forbid the copy; it only asks for a confirmation.
  if ((Trim(EditJournal->text().toStdString()).empty() || Trim(EditCompteBanque->text().toStdString()).empty()) &&
      AfficherMessage("Le code journal ou le compte bancaire n'est pas renseigné !\r\nVoulez-vous continuer ?", mtWarning, mbYesNo) !=
          mrYes)
    return;
  try {
    FSaisie.Journal = EditJournal->text().toStdString();
    FSaisie.CompteBanque = EditCompteBanque->text().toStdString();
    std::vector<TLigneTravail> lignes;
    // The lines are taken in the order and with the filters of the grid, but their content comes
    // from FSaisie. The line being added, with its negative order, is left out.
    for (int r = 0; r < Grille->rowCount(); ++r) {
      TLigneTravail l;
      const QTableWidgetItem* item = Grille->item(r, 0);
      if (item != nullptr && item->data(RoleOrd).toInt() >= 0 &&
          FSaisie.LireLigne(item->data(RoleLot).toInt(), item->data(RoleOrd).toInt(), l))
        lignes.push_back(l);
    }
    QGuiApplication::clipboard()->setText(TexteSaisieQt(FSaisie.TexteReleve(CheckBoxIntitule->isChecked(), lignes)));
    AfficherMessage("Le relevé est copié dans le presse papier !", mtInformation, mbOKSeul);
  } catch (const std::exception& e) {
    AfficherMessage(std::string("Impossible de copier le relevé dans le presse papier !\r\n") + e.what(), mtError, mbOKSeul);
  }
}

void TFormKELBanqueSaisie::RechercherRemplacer() {
  TFormKELBanqueRemplacer f(this);
  if (f.exec() != mrOk) return;
  int32_t lot = -1, ord = -1;
  // The cursor's line is noted before the search, so that the grid can return to it after the
  // rebuild.
  LigneCourante(lot, ord);
  TRechercheLibelles r;
  // The answers are copied while the dialog still exists, since its getters read the controls and
  // follow the tab that was active when it closed.
  r.AvecCasse = f.AvecCasse();
  r.MotEntierUniquement = f.MotEntierUniquement();
  r.AvecConfirmation = f.AvecConfirmation();
  r.TextARechercher = f.TextARechercher();
  r.TextARemplacer = f.TextARemplacer();
  r.ActionRemplacer = f.ActionRemplacer();
  // The function given here asks the user about one label, showing the old and the new text. Any
  // answer but yes counts as a refusal.
  FListRecherche = FSaisie.RechercherRemplacer(r, [](const std::string& Ancien, const std::string& Nouveau) {
    return AfficherMessage(Format("Remplacer %s %s par %s!", Ancien, "\r\n", Nouveau), mtWarning, mbYesNo) == mrYes;
  });
  FIndexRecherche = 0;
  // The number of labels found, or the absence of any, is announced for a search; a replacement
  // ends without a count.
  if (!r.ActionRemplacer) {
    if (FListRecherche.empty()) AfficherMessage(" Aucun libellé trouvé !", mtWarning, mbOKSeul);
    else AfficherMessage(Format(" %d libellé(s) trouvé(s)!", static_cast<int>(FListRecherche.size())), mtInformation, mbOKSeul);
  }
  ChargerGrille();
  Selectionner(lot, ord, cLibelle);
}

}  // namespace kel

namespace kel {

// Visibility and enabling answer two questions. The commands are visible according to the access
// rights, for a stored line that is not ignored. Opening and unlinking are enabled when the line
// has a document, and linking when it has none, so a document must be unlinked before another can
// take its place.
void TFormKELBanqueSaisie::PreparerCommandesDocument() {
  int32_t lot = 0, ord = 0;
  TLigneTravail l;
  const bool ligne = LigneCourante(lot, ord) && FSaisie.LireLigne(lot, ord, l) && l.NatM != NatureLigne::Ignoree;
  const bool ged = ligne && GEDAutorisee();
  const bool lien = ligne && (DataModuleBDDCommun().ModeAccesClient() || CabinetAvecClientQuib(CodeCabinetEnCours()));
  const bool document = !Trim(l.Ged).empty();
  SeparateurDocuments->setVisible(ged);
  ActionOuvrirDocument->setVisible(ged);
  ActionSupprimerLienDocument->setVisible(ged);
  ActionLierDocument->setVisible(lien);
  ActionOuvrirDocument->setEnabled(document);
  ActionSupprimerLienDocument->setEnabled(document);
  ActionLierDocument->setEnabled(!document);
}

void TFormKELBanqueSaisie::LierDocument() {
  int32_t lot = 0, ord = 0;
  if (!LigneCourante(lot, ord)) return;
  int64_t doc = -1;
  bool choisi = false;
  // A chooser supplied from outside replaces the basket window; both ways fill doc and choisi.
  if (ChoisirDocumentPaniere) {
    choisi = ChoisirDocumentPaniere(doc);
  } else {
    TFormVisuPanierePDF visu(this);
    visu.AfficherFeuille({tTous}, nullptr, maAjouterLien, false);
    doc = visu.DocIdSelectionne(sdDocEnCours);
    choisi = visu.result() == mrOk;
  }
  // A number is not enough: the window must also have been closed with mrOk, and the number must
  // be positive.
  if (!choisi || doc <= 0) return;
  // The grid is rebuilt only if the link was made, which updates the document picture of the line.
  if (FSaisie.LierDocumentPaniere(lot, ord, doc)) ApresOutil("", lot, ord);
}

void TFormKELBanqueSaisie::SupprimerLienDocument() {
  int32_t lot = 0, ord = 0;
  // The order of the two tests matters: LigneCourante fills the group and order that the second
  // call uses.
  if (LigneCourante(lot, ord) && FSaisie.SupprimerLienDocument(lot, ord)) ApresOutil("", lot, ord);
}

// The form of the reference decides the way: a GED link is opened by its identifier, while a
// basket link has its file fetched and shown in a viewer. Any other reference opens nothing.
void TFormKELBanqueSaisie::OuvrirDocument() {
  int32_t lot = 0, ord = 0;
  TLigneTravail l;
  if (!LigneCourante(lot, ord) || !FSaisie.LireLigne(lot, ord, l) || !GEDAutorisee()) return;
  const std::string ref = Trim(l.Ged);
  if (EstLienGED(ref)) {
    if (OuvrirDocumentStocke) OuvrirDocumentStocke(IdDocumentLienGED(ref));
    else OuvrirDocumentGED(IdDocumentLienGED(ref));
  } else if (EstLienPaniere(ref)) {
    const int64_t doc = NumeroDocumentPaniere(ref);
    if (OuvrirDocumentPaniere) {
      OuvrirDocumentPaniere(doc);
      return;
    }
    // A basket of its own in the invoicing mode, as the window's basket is a manual one.
    TKELPaniere paniere(msKELFact, DataModuleBDDCommun().ModeAccesClient() ? apAPI : apCOM);
    const std::string fichier = paniere.RecupererDocumentParID(doc, 0);
    // Without a file there is nothing to show, and the viewer is not created.
    if (fichier.empty()) return;
    // The viewer copies the file into a folder of its own before the basket's local copy goes.
    auto* visu = new TFormVisualiserPDF(this);
    visu->setAttribute(Qt::WA_DeleteOnClose);
    // Once shown, the viewer frees itself when closed. If it could not be shown, no close will
    // come, so it is deleted here.
    if (!visu->AfficherFeuille("", fichier, false)) delete visu;
  }
}

}  // namespace kel

namespace kel {

// A click shows the whole note or complement beside the mouse. The keys are read from the clicked
// cell, and the line being added is left out, as FSaisie does not hold it.
void TFormKELBanqueSaisie::CelluleCliquee(int Ligne, int Colonne) {
  if (Colonne != cNote && Colonne != cLibCplt) return;
  const QTableWidgetItem* item = Grille->item(Ligne, Colonne);
  TLigneTravail l;
  if (item == nullptr || item->data(RoleOrd).toInt() < 0 ||
      !FSaisie.LireLigne(item->data(RoleLot).toInt(), item->data(RoleOrd).toInt(), l))
    return;
  // A note counts only with the code C, the same test that puts the Note picture in the cell, so a
  // cell without a picture opens nothing.
  const std::string texte = Colonne == cNote ? (l.CodeNote == "C" ? Trim(l.Note) : std::string()) : Trim(l.LibCplt);
  if (texte.empty()) return;
  const QPoint souris = QCursor::pos();
  FenetreInformation = AfficherFenetreInformation(Grille, souris.x(), souris.y(), texte, "Information");
}

}  // namespace kel
