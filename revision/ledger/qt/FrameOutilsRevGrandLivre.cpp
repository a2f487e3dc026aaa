/*
 * Builds and runs the ledger working area: an account header with balances and display options, a
 * grid for the current exercise, one for earlier exercises and a column of command panels. Donnees
 * holds the filters and the lines read; controls write their choice into it, a load follows, and
 * the lines are copied into the grids row for row, so a row number is also the index of its line.
 * The account comes from a balance cursor, the host's query or the frame's own table. FChargement
 * and FDataChangeSuspendu mute signals raised by the frame's own filling and repositioning.
 */
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"

#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_TrfImputation.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "entries/windows/qt/F_VisuEcrHistorique.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "revision/ledger/qt/F_ChoixColonnesRevision.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

QString QR(const std::string& Texte) { return QString::fromStdString(Texte); }

// Heights of the account area without and with a panel of totals or quantities under the balance;
// CalculerTotauxSelection switches between the two.
constexpr int HauteurMinCompte = 154;
constexpr int HauteurMaxCompte = 224;

// Title, weight and alignment of one grid column, found by the column's identity and not by its
// displayed place.
struct TColonneDef {
  const char* Titre;
  bool Gras;
  Qt::Alignment Alignement;
};
constexpr Qt::Alignment Gauche = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Droite = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;

// The N grid's columns by identity.
const std::array<TColonneDef, TFrameOutilsRevGrandLivre::NbColonnesN>& ColonnesN() {
  // Indexed by the col constants, so an entry moved without its constant would put a title over
  // another column's data. The earlier grid takes its alignments from here too, for the columns
  // before colSaisieLibre1.
  static const std::array<TColonneDef, TFrameOutilsRevGrandLivre::NbColonnesN> c{{
      {"Date>", false, Gauche},        {"Jnl", false, Gauche},          {"Pièce", false, Gauche},
      {"Facture", false, Gauche},      {"Libellé", false, Gauche},      {"Nte.", false, Centre},
      {"Débit", false, Droite},        {"Lettrage", true, Centre},      {"Crédit", false, Droite},
      {"G.", false, Centre},           {"Solde cumulé", true, Droite},  {"Code TVA", false, Gauche},
      {"Rgl.", false, Centre},         {"D.", false, Centre},           {"Tx", false, Droite},
      {"Quantité 1", false, Droite},   {"U. 1", true, Centre},          {"Quantité 2", false, Droite},
      {"U. 2", false, Gauche},         {"Prix unitaire", false, Droite}, {"Montant", false, Droite},
      {"Montant org.", false, Droite}, {"Saisie libre 1", false, Gauche}, {"Verif.", false, Centre},
      {"Rappro. le", false, Gauche},   {"Saisie libre 2", false, Gauche}, {"Intégrée le", false, Gauche},
  }};
  return c;
}

// Zero gives an empty cell here, while MontantAvecZero prints it. Debits and credits use this
// form; running balances and totals use the other, so a settled balance shows a zero and not a
// gap.
std::string Montant(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaireSansZero); }
std::string MontantAvecZero(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }
// A missing date and a zero date both give an empty text.
std::string DateOuVide(const std::optional<TDateTime>& Date) {
  return Date && *Date != 0 ? DateToStr(*Date) : std::string();
}
// Five decimals are kept: 1.5 shows as 1.50000, and a zero rate shows nothing.
std::string Taux(double Valeur) { return Valeur == 0 ? std::string() : Format("%.5f", Valeur); }

// A free field declared as an amount shows as an amount.
std::string ChampLibre(const std::string& Texte, bool EstMontant) {
  if (!EstMontant) return Texte;
  // Blanks dropped; a comma or a point is the decimal separator.
  std::string s;
  for (char c : Texte)
    if (c != ' ') s += c == ',' ? '.' : c;
  if (s.empty()) return s;
  // "1 234,5" has become "1234.5" at this point and is shown as an amount. A text such as "abc"
  // makes stod throw and is shown as it was typed.
  try {
    return KELFormater::Nombre(Currency::DepuisDouble(std::stod(s)), ktcMonnetaire);
  } catch (const std::exception&) {
    return Texte;
  }
}

// An entry setting of PARAMETRE_SAISIE as text ("O" for a Boolean that is on); empty without the setting.
std::string ParametreSaisie(const char* Colonne) {
  TKELTable* t = DataModuleBDDCompta().TablePARAMETRE_SAISIE();
  // A missing table, a closed one, one without a row or without the column all give an empty text.
  // ChampLibreMontant then answers false and the free field is shown as typed.
  if (t == nullptr || !t->Active() || t->IsEmpty() || t->FindField(Colonne) == nullptr) return std::string();
  const TField& f = t->FieldByName(Colonne);
  if (f.DataType() == ftBoolean) return f.AsBoolean() ? "O" : "N";
  return Trim(f.AsString());
}
bool ChampLibreMontant(int Numero) { return ParametreSaisie(Numero == 1 ? "PS_CHAMP_LIBRE1_NATURE" : "PS_CHAMP_LIBRE2_NATURE") == "M"; }

// The item has no owner until the caller passes it to setItem, which hands it to the grid.
QTableWidgetItem* Cellule(const std::string& Texte, Qt::Alignment Alignement, bool Gras) {
  auto* item = new QTableWidgetItem(QR(Texte));
  item->setTextAlignment(Alignement);
  if (Gras) {
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
  }
  return item;
}

// A mark of a cell: the theme's icon of that name ("Commun\\" and the name, or the bare name), else the style's;
// the name is kept in the cell (role UserRole + 2).
void Marquer(QTableWidgetItem& Item, const std::string& Nom, QStyle::StandardPixmap Standard, const QWidget& Grille) {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  int indice = icones.IndiceDe("Commun\\" + Nom);
  if (indice < 0) indice = icones.IndiceDe(Nom);
  Item.setIcon(indice >= 0 ? QIcon(QPixmap::fromImage(icones.Rendre(indice, 16, 16))) : Grille.style()->standardIcon(Standard));
  Item.setData(Qt::UserRole + 2, QR(Nom));
}

// clearContents removes the cells but keeps the header items, which carry the sort marks that
// TitreNClique reads back. These calls can raise selection signals, so both callers set
// FChargement first.
void ViderGrille(QTableWidget& Grille, int Lignes) {
  Grille.clearSelection();
  Grille.clearContents();
  Grille.setRowCount(Lignes);
}

// Paints the line along the top of a marked row's cells (the revision-date mark of the N grid, the breaks
// between exercises of the earlier grid), in the colour the frame gives at that moment.
class TDelegueMarques : public QStyledItemDelegate {
public:
  TDelegueMarques(QObject* Parent, std::function<QColor()> Couleur) : QStyledItemDelegate(Parent), FCouleur(std::move(Couleur)) {}
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted before the line, because its background would otherwise cover the mark.
    QStyledItemDelegate::paint(Peintre, Option, Index);
    // The mark is read from column 0 whichever cell is painted, so the line runs across the whole
    // row although the filling methods set it on the date cell alone.
    if (!Index.sibling(Index.row(), 0).data(Qt::UserRole + 1).toBool()) return;
    Peintre->save();
    Peintre->setPen(QPen(FCouleur(), 2));
    Peintre->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Peintre->restore();
  }

private:
  std::function<QColor()> FCouleur;
};

}  // namespace

// The first matching state wins: with ECR_DATE_VAL set the line is orange even if ECR_COL_BLOQUE
// (red) or ECR_IVOLTA (violet) is filled too. After these come lines dated past FinExercice, in
// yellow. The others alternate on the row number, which counts from 1, so rows 1, 3 and 5 take the
// normal colour.
TColor CouleurFondLigneN(const TLigneGLN& Ligne, int NumeroEnreg, TDateTime FinExercice) {
  if (Ligne.ECR_DATE_VAL) return TGestionCouleur::StringToColorVR("ORANGE_VR");
  if (!Ligne.ECR_COL_BLOQUE.empty()) return TGestionCouleur::StringToColorVR("ROUGE_VR");
  if (Ligne.ECR_IVOLTA && *Ligne.ECR_IVOLTA != 0) return TGestionCouleur::StringToColorVR("VIOLET_VR");
  const bool impaire = NumeroEnreg % 2 == 1;
  if (Ligne.LE_DATE && *Ligne.LE_DATE > FinExercice)
    return TGestionCouleur::StringToColorVR(impaire ? "JAUNE_VR" : "JAUNE_FONCE_LIGNE_VR");
  return impaire ? KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clWindow)
                 : KELUtilsTheme::ObtenirCouleurFondCellule(ktcAlternatif, TGestionCouleur::StringToColorVR("GRIS_LIGNE_VR"));
}

// With ParExercice the parity of the exercise picks a pair of greys and the parity of the row one
// grey of that pair, so neighbouring exercises stand apart: row 1 gives 210 in exercise 2 and 226
// in exercise 1.
TColor CouleurFondLigneNM1(const TLigneGLNM1& Ligne, int NumeroEnreg, bool ParExercice) {
  const bool impaire = NumeroEnreg % 2 == 1;
  if (ParExercice && Ligne.NUM_EXERCICE % 2 == 0) return impaire ? RGB(210, 210, 210) : RGB(201, 201, 201);
  return impaire ? RGB(226, 226, 226) : RGB(217, 217, 217);
}

// A whole quantity keeps the unit's decimals and the others lose their trailing zeros: with 2
// decimals, 12 gives "12,00" and 12.5 gives "12,5". Without decimals 12 goes through "12.0000" and
// "12." to "12"; the point stops the removal of zeros, so 100 stays "100". Zero gives an empty
// text.
std::string TexteQuantite(double Quantite, int32_t Decimales) {
  if (Quantite == 0) return std::string();
  std::string s;
  if (Decimales > 0 && Quantite == std::floor(Quantite)) s = Format(("%." + std::to_string(Decimales) + "f").c_str(), Quantite);
  else {
    s = Format("%.4f", Quantite);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// The order matters: the three zones are built first, then come the filters and callbacks that use
// their controls, then the rights. SetRevision(false) is last because it binds the balance table,
// with a filter that depends on AfficherTousLesComptes.
TFrameOutilsRevGrandLivre::TFrameOutilsRevGrandLivre(QWidget* Parent) : TFrame(Parent) {
  setObjectName("FrameOutilsRevGrandLivre");
  setFocusPolicy(Qt::StrongFocus);
  auto* principal = new QHBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSizeConstraint(QLayout::SetNoConstraint);
  auto* gauche = new QVBoxLayout;
  principal->addLayout(gauche, 1);
  CreerZoneCompte();
  CreerZoneEcritures();
  gauche->addWidget(PanelCompte);
  gauche->addWidget(SplitterEcritures, 1);
  CreerColonneCommandes();
  // Its clicks reach the frame's filter once every control it looks at exists.
  ImageBasculeTableau->installEventFilter(this);
  ImageNote->installEventFilter(this);
  LabelNbNoteCompte->installEventFilter(this);
  // Each load of lines counts them on the progress panel, hidden once the last one is read.
  Donnees.SurDebutChargement = [this](const std::string& Texte, int32_t Maximum) {
    LabelLignesSel->hide();
    Progression(Texte, Maximum);
    // A load without lines has none to report, so nothing later would hide the panel.
    if (Maximum <= 0) FinProgression();
    // repaint draws the panel at once instead of waiting for the return to the event loop.
    PanelProgression->repaint();
  };
  Donnees.SurLigneChargee = [this] {
    ProgressBar->setValue(ProgressBar->value() + 1);
    if (ProgressBar->value() >= ProgressBar->maximum()) FinProgression();
  };
  DataSourceBALANCE.SetName("DataSourceBALANCE");
  DataSourceBALANCE.OnDataChange = [this](TDataSource&) {
    // Opening, refreshing or repositioning the cursor can raise this event too.
    // FDataChangeSuspendu marks those moves, so that they do not load an account by themselves.
    if (!FDataChangeSuspendu) ExecuterActionFenetre([this] { DataSourceBALANCEDataChange(); });
  };
  TableBALANCE = std::make_unique<TKELTable>();
  TableBALANCE->SetName("TableBALANCE");
  TableBALANCE->SetDatabaseName("DB_D_COMPTA");
  TableBALANCE->SetTableName("BALANCE");
  TableBALANCE->SetIndexName("CATEG_CPT");

  // Creation steps: the account area at its minimum height, totals and quantity panels hidden, every origin.
  PanelCompte->setFixedHeight(HauteurMinCompte);
  PanelTotalSel->hide();
  PanelDetailQte->hide();
  LabelOrigine->setText("(Tous)");
  PanelTronqueN->hide();
  PanelTronqueNmx10000->hide();
  PanelTronqueNmx50000->hide();
  {
    // The change handlers are already connected, so the default choices are set with the signals
    // blocked.
    const QSignalBlocker b1(ComboBoxLettrage), b2(ComboBoxEcrVerif);
    ComboBoxLettrage->addItems({"Avec", "Sans"});
    ComboBoxLettrage->setCurrentIndex(tlgAvec);
    ComboBoxEcrVerif->setCurrentIndex(tvgToutes);
  }
  ChargerChoixExercice(false);
  // No account is chosen yet: this call sets the period and the layout of the grids, and loads no
  // account.
  ComboBoxChoixExerciceChange(false);

  // Rights of the connected collaborator on the open dossier.
  AfficherTousLesComptes = AutoriserFonction("CPCC");
  AutoriserTrfImputation = AutoriserFonction("CCOR");
  LorvaneInstaller = LorvaneInstalle();
  FAutoriserCollerEcr = AutoriserFonction("CSAI");
  if (!AutoriserFonction("RSUP")) XPBitBtnSuperviser->hide();
  // "&Vérifier" and its menu items are not for a company user without the web accounting.
  const bool verif = !ConnexionCollaborateur().AccesClientComptaEntWeb();
  BitBtnVerifDeverif->setVisible(verif);
  ComboBoxEcrVerif->setVisible(verif);
  MenuItemGLGeneral->setEnabled(AutoriserFonction("CEGL"));
  MAJLibelleOrigine();
  // A partial lock of the dossier takes the transfer into notes away (the analytic and due-date panels follow
  // in their setters).
  DossierLibre = VerifierDossierNonBloque(true, false);
  BitBtnTrfNotes->setVisible(DossierLibre);

  // Debit and credit titles carry the dossier's currency word in multi-currency dossiers.
  if (MultiDevise()) MotMonnaie = MonnaieDossier() == 'F' ? "Francs" : "Euros";
  if (!MotMonnaie.empty())
    for (QTableWidget* g : {DBGridLIGNE_ECRITURE, DBGridEcrNM1}) {
      g->horizontalHeaderItem(colDebit)->setText(QR("Débit " + MotMonnaie));
      g->horizontalHeaderItem(colCredit)->setText(QR("Crédit " + MotMonnaie));
    }
  SetRevision(false);
}

TFrameOutilsRevGrandLivre::~TFrameOutilsRevGrandLivre() = default;

std::string TFrameOutilsRevGrandLivre::CleRegistreColonnes() { return TFormChoixColonnesRevision::CleColonnes(true); }

// Builds the left part from top to bottom, then the balances grid at its right. The signals are
// connected at the end, so filling ComboBoxEcrVerif here does not start its handler.
void TFrameOutilsRevGrandLivre::CreerZoneCompte() {
  PanelCompte = new QWidget(this);
  PanelCompte->setObjectName("PanelCompte");
  auto* h = new QHBoxLayout(PanelCompte);
  h->setContentsMargins(2, 2, 2, 2);
  auto* gauche = new QVBoxLayout;
  h->addLayout(gauche, 1);

  LabelCPT_CODE = new QLabel(PanelCompte);
  LabelCPT_CODE->setObjectName("LabelCPT_CODE");
  QFont gras = LabelCPT_CODE->font();
  gras.setBold(true);
  LabelCPT_CODE->setFont(gras);
  LabelCPT_CODE->setAutoFillBackground(true);
  auto* entete = new QHBoxLayout;
  entete->addWidget(LabelCPT_CODE, 1);
  ImageRevise = new QLabel(PanelCompte);
  ImageRevise->setObjectName("ImageRevise");
  ImageSup = new QLabel(PanelCompte);
  ImageSup->setObjectName("ImageSup");
  for (QLabel* i : {ImageRevise, ImageSup}) {
    i->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    i->hide();
    entete->addWidget(i);
  }
  gauche->addLayout(entete);
  FEnteteCompte = entete;

  GroupBoxOptions = new QGroupBox("Options", PanelCompte);
  auto* o = new QGridLayout(GroupBoxOptions);
  ComboBoxChoixExercice = new QComboBox(GroupBoxOptions);
  ComboBoxChoixExercice->setObjectName("ComboBoxChoixExercice");
  CheckBoxArreterDateRev = new QCheckBox(QString::fromUtf8("Arrêter à la date de révision"), GroupBoxOptions);
  CheckBoxArreterDateRev->setToolTip(QString::fromUtf8("Arrêter les écritures à la date de révision"));
  ComboBoxLettrage = new QComboBox(GroupBoxOptions);
  ComboBoxEcrVerif = new QComboBox(GroupBoxOptions);
  ComboBoxEcrVerif->addItems({"Toutes", QString::fromUtf8("Vérifiées"), QString::fromUtf8("Non vérifées")});
  LabelOrigine = new QLabel(GroupBoxOptions);
  BitBtnListeORIAff = new QPushButton("...", GroupBoxOptions);
  BitBtnListeORIAff->setObjectName("BitBtnListeORIAff");
  BitBtnListeORIAff->setToolTip(QString::fromUtf8("Choix de l'origine des écritures à afficher"));
  BitBtnListeORIAff->setAutoDefault(false);
  MaskEditDateDebut = new QLineEdit(GroupBoxOptions);
  MaskEditDateFin = new QLineEdit(GroupBoxOptions);
  for (QLineEdit* e : {MaskEditDateDebut, MaskEditDateFin}) {
    e->setInputMask("99/99/9999");
    e->installEventFilter(this);
  }
  MaskEditDateDebut->setObjectName("MaskEditDateDebut");
  MaskEditDateFin->setObjectName("MaskEditDateFin");
  ComboBoxAnneeComparaison = new QComboBox(GroupBoxOptions);
  LabelExAnt = new QLabel(QString::fromUtf8("Exercice antérieur de"), GroupBoxOptions);
  LabelComparaison = new QLabel("comparaison", GroupBoxOptions);
  o->addWidget(ComboBoxChoixExercice, 0, 0);
  o->addWidget(MaskEditDateDebut, 0, 1);
  o->addWidget(MaskEditDateFin, 0, 2);
  o->addWidget(CheckBoxArreterDateRev, 0, 3);
  o->addWidget(ComboBoxLettrage, 1, 0);
  o->addWidget(ComboBoxEcrVerif, 1, 1);
  o->addWidget(LabelOrigine, 1, 2);
  o->addWidget(BitBtnListeORIAff, 1, 3);
  o->addWidget(LabelExAnt, 2, 0);
  o->addWidget(LabelComparaison, 2, 1);
  o->addWidget(ComboBoxAnneeComparaison, 2, 2);
  gauche->addWidget(GroupBoxOptions);

  auto* ligne = new QHBoxLayout;
  LabelResultatTitre = new QLabel(QString::fromUtf8("Résultat"), PanelCompte);
  LabelResultat = new QLabel(PanelCompte);
  LabelResultat->setObjectName("LabelResultat");
  LabelLignesSel = new QLabel(PanelCompte);
  ligne->addWidget(LabelResultatTitre);
  ligne->addWidget(LabelResultat);
  ligne->addStretch(1);
  ligne->addWidget(LabelLignesSel);
  ImageBasculeTableau = new QLabel(PanelCompte);
  ImageBasculeTableau->setObjectName("ImageBasculeTableau");
  ImageBasculeTableau->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16));
  ImageBasculeTableau->setCursor(Qt::PointingHandCursor);
  ImageBasculeTableau->hide();
  ligne->addWidget(ImageBasculeTableau);
  gauche->addLayout(ligne);

  PanelTotalSel = new QWidget(PanelCompte);
  PanelTotalSel->setObjectName("PanelTotalSel");
  auto* t = new QGridLayout(PanelTotalSel);
  t->setContentsMargins(0, 0, 0, 0);
  // Adds a title above its value in the column given. The optional last argument hands the title
  // label back, for the two columns that ChargerCompte hides when the account has no quantities.
  const auto paire = [&](int c, const char* Titre, QLabel*& Valeur, QLabel** TitreLabel = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(Titre), PanelTotalSel);
    t->addWidget(l, 0, c);
    Valeur = new QLabel(PanelTotalSel);
    Valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->addWidget(Valeur, 1, c);
    if (TitreLabel) *TitreLabel = l;
  };
  paire(0, "Solde", LabelTotalSolde);
  paire(1, "Quantité", LabelTotalQte, &LabelTitreQte);
  paire(2, "Prix unitaire", LabelTotalPrixUnit, &LabelTitrePrixUnit);
  paire(3, "Débit", LabelTotalDebit);
  paire(4, "Crédit", LabelTotalCredit);
  gauche->addWidget(PanelTotalSel);

  PanelDetailQte = new QWidget(PanelCompte);
  PanelDetailQte->setObjectName("PanelDetailQte");
  auto* q = new QGridLayout(PanelDetailQte);
  q->setContentsMargins(0, 0, 0, 0);
  int c = 0;
  for (const char* titre : {"Unité 1", "Unité 2", "Montant", "Quantité totale", "Prix moyen"})
    q->addWidget(new QLabel(QString::fromUtf8(titre), PanelDetailQte), 0, c++);
  for (QLabel** l : {&LabelUnite1, &LabelUnite2, &LabelMontant1, &LabelMontant2, &LabelQte1, &LabelQte2, &LabelPrix1, &LabelPrix2})
    *l = new QLabel(PanelDetailQte);
  q->addWidget(LabelUnite1, 1, 0);
  q->addWidget(LabelUnite2, 2, 0);
  q->addWidget(LabelMontant1, 1, 2);
  q->addWidget(LabelMontant2, 2, 2);
  q->addWidget(LabelQte1, 1, 3);
  q->addWidget(LabelQte2, 2, 3);
  q->addWidget(LabelPrix1, 1, 4);
  q->addWidget(LabelPrix2, 2, 4);
  gauche->addWidget(PanelDetailQte);

  PanelProgression = new QWidget(PanelCompte);
  auto* p = new QHBoxLayout(PanelProgression);
  p->setContentsMargins(0, 0, 0, 0);
  LabelProgression = new QLabel(PanelProgression);
  ProgressBar = new QProgressBar(PanelProgression);
  p->addWidget(LabelProgression);
  p->addWidget(ProgressBar, 1);
  PanelProgression->hide();
  gauche->addWidget(PanelProgression);
  gauche->addStretch(1);

  // Seven rows by six columns is the size that AfficherTableauSoldes fills cell by cell; the two
  // must change together.
  StringGridSoldes = new QTableWidget(7, 6, PanelCompte);
  StringGridSoldes->setObjectName("StringGridSoldes");
  StringGridSoldes->horizontalHeader()->hide();
  StringGridSoldes->verticalHeader()->hide();
  StringGridSoldes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridSoldes->setSelectionMode(QAbstractItemView::NoSelection);
  StringGridSoldes->setColumnWidth(0, 55);
  StringGridSoldes->setFixedWidth(479);
  h->addWidget(StringGridSoldes);

  connect(ComboBoxChoixExercice, &QComboBox::currentIndexChanged, this, [this] {
    if (!FChargement) ExecuterActionFenetre([this] { ComboBoxChoixExerciceChange(true); });
  });
  // The comparison year is stored first, since ComboBoxChoixExerciceChange reads the exercise box
  // alone. It is called with false because the exercise of notes follows a change of exercise, not
  // a change of comparison year.
  connect(ComboBoxAnneeComparaison, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (FChargement) return;
    Donnees.IndexAnneeComparaison = std::max(0, i);
    ExecuterActionFenetre([this] { ComboBoxChoixExerciceChange(false); });
  });
  connect(ComboBoxLettrage, &QComboBox::currentIndexChanged, this, [this] {
    if (!FChargement) ExecuterActionFenetre([this] { ComboBoxLettrageChange(); });
  });
  // The index is stored even during FChargement, which holds back only the reload, so Donnees
  // keeps matching the box.
  connect(ComboBoxEcrVerif, &QComboBox::currentIndexChanged, this, [this](int i) {
    Donnees.IndexEcrVerif = std::max(0, i);
    if (!FChargement) ExecuterActionFenetre([this] { ComboBoxEcrVerifChange(); });
  });
  connect(BitBtnListeORIAff, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnListeORIAffClick(); }); });
  // ComboBoxLettrageChange serves here as the common reload of the lines: it stores the lettering
  // index again, unchanged, and the load then uses the new ArreterDateRev.
  connect(CheckBoxArreterDateRev, &QCheckBox::toggled, this, [this](bool Coche) {
    Donnees.ArreterDateRev = Coche;
    if (!FChargement) ExecuterActionFenetre([this] { ComboBoxLettrageChange(); });
  });
}

// Creates the two grids one above the other in a splitter. CreerGrilles runs after both panes
// exist because it configures the two grids together and gives them the same menu.
void TFrameOutilsRevGrandLivre::CreerZoneEcritures() {
  SplitterEcritures = new QSplitter(Qt::Vertical, this);
  SplitterEcritures->setObjectName("SplitterEcritures");
  // Makes one pane of the splitter: truncation buttons on top, then the grid, which takes the
  // remaining height. The buttons are created without a parent and get the pane as theirs here.
  const auto panneau = [this](const char* Nom, QTableWidget*& Grille, const char* NomGrille, std::vector<QPushButton*> Tronques) {
    auto* w = new QWidget(SplitterEcritures);
    w->setObjectName(Nom);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : Tronques) {
      b->setParent(w);
      b->setFlat(true);
      v->addWidget(b);
    }
    Grille = new QTableWidget(w);
    Grille->setObjectName(NomGrille);
    v->addWidget(Grille, 1);
    SplitterEcritures->addWidget(w);
    return w;
  };
  PanelTronqueN = new QPushButton(QString::fromUtf8("La recherche a été tronquée à 10000 lignes visibles"));
  PanelTronqueNmx10000 = new QPushButton(QString::fromUtf8("La recherche a été tronquée à 10000 lignes visibles"));
  PanelTronqueNmx50000 = new QPushButton(QString::fromUtf8("La recherche a été tronquée à 50000 lignes visibles"));
  PanelEcrN = panneau("PanelEcrN", DBGridLIGNE_ECRITURE, "DBGridLIGNE_ECRITURE", {PanelTronqueN});
  PanelEcrNM1 = panneau("PanelEcrNM1", DBGridEcrNM1, "DBGridEcrNM1", {PanelTronqueNmx10000, PanelTronqueNmx50000});
  CreerGrilles();

  // A click on the notice lifts the limit and reads the lines again. The load must come before the
  // filling, which copies what Donnees holds; the notices then follow the new load, and the totals
  // come last because they depend on the rows selected after the filling.
  connect(PanelTronqueN, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      Donnees.LimiterNbLigneN = false;
      Donnees.ChargerEcrituresN();
      RemplirGrilleN();
      AfficherTroncatures();
      CalculerTotauxSelection(true);
    });
  });
  connect(PanelTronqueNmx10000, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      Donnees.LimiterNbLigneNmx = false;
      Donnees.ChargerEcrituresAnterieures(-1);
      RemplirGrilleNM1();
      AfficherTroncatures();
      CalculerTotauxSelection(false);
    });
  });
}

// The menu is created before the grids are prepared, since the grids' shortcuts copy the keys of
// its actions.
void TFrameOutilsRevGrandLivre::CreerGrilles() {
  PopupMenuOutils = new QMenu(this);
  const auto item = [this](const char* Nom, const char* Texte, QKeySequence Touche = QKeySequence()) {
    QAction* a = PopupMenuOutils->addAction(QString::fromUtf8(Texte));
    a->setObjectName(Nom);
    a->setShortcut(Touche);
    return a;
  };
  MenuItemCollerEcriture = item("MenuItemCollerEcriture", "Coller...", QKeySequence(Qt::CTRL | Qt::Key_V));
  PopupMenuOutils->addSeparator();
  MenuItemVisualiserFacture = item("MenuItemVisualiserFacture", "Visualiser la facture dans TORVIK...");
  MenuItemOutilLiaisonCheminURL = item("MenuItemOutilLiaisonCheminURL", "Visualiser le document lié à l'écriture...");
  PopupMenuOutils->addSeparator();
  MenuItemOuvrirDocument = item("MenuItemOuvrirDocument", "&Ouvrir le document");
  MenuItemLierDocument = item("MenuItemLierDocument", "Lier un document KEL GED");
  MenuItemSupprimerLien = item("MenuItemSupprimerLien", "Supprimer le lien avec ce document KEL GED...");
  MenuItemSupprimerDoc = item("MenuItemSupprimerDoc", "Supprimer ce document de KEL GED...");
  MenuItemCollerDoc = item("MenuItemCollerDoc", "Coller un document KEL GED.");
  PopupMenuOutils->addSeparator();
  MenuItemVerif = PopupMenuOutils->addAction(QString::fromUtf8("Marquer comme vérifié l'écriture"));
  MenuItemVerifCompte = PopupMenuOutils->addAction(QString::fromUtf8("Marquer comme vérifié l'ensemble des écritures du compte"));
  MenuItemAnnulerVerifCompte =
      PopupMenuOutils->addAction(QString::fromUtf8("Retirer la vérification de l'ensemble des écritures du compte"));
  connect(MenuItemVerif, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { BitBtnVerifDeverifClick(); }); });
  connect(MenuItemVerifCompte, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { VerifierCompte(true); }); });
  connect(MenuItemAnnulerVerifCompte, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { VerifierCompte(false); }); });
  PopupMenuOutils->addSeparator();
  MenuItemLettrerJusquaLigne = item("MenuItemLettrerJusquaLigne", "Lettrer jusqu'à la ligne en cours");
  MenuItemTrfNotes = item("MenuItemTrfNotes", "Transfert vers notes de calcul");
  MenuItemDocLierCpt = item("MenuItemDocLierCpt", "Ajout du document lié sur le compte");
  MenuItemNoteEcriture = item("MenuItemNoteEcriture", "Note de l'écriture...");
  MenuItemControleTVA = item("MenuItemControleTVA", "Ne pas contrôler cette écriture dans l'DAZ de TVA");
  MenuItemPlanComptable = item("MenuItemPlanComptable", "Plan comptable...", QKeySequence(Qt::Key_F4));
  MenuItemCreerImmo = item("MenuItemCreerImmo", "Créer une immobilisation....");
  MenuItemGrilleIntitule = item("MenuItemGrilleIntitule", "Intitulé...", QKeySequence(Qt::ALT | Qt::Key_I));
  MenuItemGrilleInfoSaisie = item("MenuItemGrilleInfoSaisie", "Informations de saisie et validation");
  MenuItemChoixColonnes = PopupMenuOutils->addAction("Choix des colonnes...");
  PopupMenuOutils->addSeparator();
  MenuItemRafraichir = PopupMenuOutils->addAction(QString::fromUtf8("Rafraîchir"));
  MenuItemRafraichir->setShortcut(QKeySequence(Qt::Key_F5));
  // F5 works wherever the focus is inside the frame: the action is added to the frame itself, with
  // a context that covers its children.
  MenuItemRafraichir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(MenuItemRafraichir);
  connect(MenuItemChoixColonnes, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ChoisirColonnes(); }); });
  connect(MenuItemRafraichir, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItemRafraichirClick(); }); });

  // Gives both grids the same behaviour; GrilleN, captured by the handlers, tells them which set
  // of lines to use.
  const auto preparer = [this](QTableWidget* g, int NbColonnes, bool GrilleN) {
    g->setColumnCount(NbColonnes);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->verticalHeader()->setFixedWidth(12);
    g->horizontalHeader()->setSectionsClickable(true);
    g->horizontalHeader()->setSectionsMovable(false);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    for (int c = 0; c < NbColonnes; ++c) {
      std::string titre;
      // Default titles are read for the first 25 columns of the earlier grid. Its columns 25 and
      // 26 get an empty title and are hidden below.
      if (GrilleN) titre = ColonnesN()[static_cast<size_t>(c)].Titre;
      else if (c < 25) titre = TGrandLivreRevision::TitresDefautNM1()[static_cast<size_t>(c)];
      auto* item = new QTableWidgetItem(QR(titre));
      g->setHorizontalHeaderItem(c, item);
    }
    g->setColumnWidth(colPiece, 52);
    g->setColumnWidth(colFacture, 72);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
      // The multi-selections go before the popup shows.
      DBGridLIGNE_ECRITURE->clearSelection();
      DBGridEcrNM1->clearSelection();
      // The menu then acts on the current line alone, and its items are prepared for that line
      // before it shows.
      if (g->currentRow() >= 0) g->selectRow(g->currentRow());
      PreparerMenuOutils();
      PopupMenuOutils->popup(g->viewport()->mapToGlobal(p));
    });
    // The popup's own keys work from the grid, on the state the popup would give its item.
    for (QAction* a : {MenuItemCollerEcriture, MenuItemPlanComptable, MenuItemGrilleIntitule}) {
      // WidgetShortcut limits the key to the moments when this grid has the focus. The action runs
      // only if PreparerMenuOutils leaves it visible and enabled, so the key does not do what the
      // menu would refuse.
      auto* raccourci = new QShortcut(a->shortcut(), g, nullptr, nullptr, Qt::WidgetShortcut);
      connect(raccourci, &QShortcut::activated, this, [this, a] {
        ExecuterActionFenetre([this, a] {
          PreparerMenuOutils();
          if (a->isVisible() && a->isEnabled()) a->trigger();
        });
      });
    }
    // sectionClicked gives the logical section, which is the column's identity in ColonnesN
    // wherever the column is displayed.
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, GrilleN](int Identite) {
      ExecuterActionFenetre([this, GrilleN, Identite] { GrilleN ? TitreNClique(Identite) : TitreNM1Clique(Identite); });
    });
    connect(g, &QTableWidget::cellClicked, this, [this, g, GrilleN](int, int Colonne) {
      // cellClicked gives a logical column as well; ColEnCours holds its displayed position less
      // one.
      ColEnCours = g->horizontalHeader()->visualIndex(Colonne) - 1;
      CalculerTotauxSelection(GrilleN);
    });
    connect(g, &QTableWidget::itemSelectionChanged, this, [this, GrilleN] {
      if (!FChargement) CalculerTotauxSelection(GrilleN);
    });
  };
  preparer(DBGridLIGNE_ECRITURE, NbColonnesN, true);
  // This signal and the next are both followed because the current line can change without the
  // selection, and the selection without the current line.
  connect(DBGridLIGNE_ECRITURE, &QTableWidget::currentCellChanged, this, [this] {
    if (FChargement) return;
    MAJBoutonVerif();
    ExecuterActionFenetre([this] { MAJBoutonEcheance(); });
  });
  connect(DBGridLIGNE_ECRITURE, &QTableWidget::itemSelectionChanged, this, [this] {
    if (FChargement) return;
    MAJBoutonVerif();
    ExecuterActionFenetre([this] { MAJBoutonEcheance(); });
  });
  preparer(DBGridEcrNM1, NbColonnesNM1, false);
  // setItemDelegate does not take ownership of the delegate. The frame is passed as the parent of
  // both, and so deletes them.
  DBGridLIGNE_ECRITURE->setItemDelegate(
      new TDelegueMarques(this, [] { return CouleurQt(TGestionCouleur::StringToColorVR("VERT_VR")); }));
  DBGridEcrNM1->setItemDelegate(new TDelegueMarques(
      this, [this] { return Donnees.DateBalance == tdbRevision ? CouleurQt(clGreen) : CouleurQt(clBlack); }));
  DBGridEcrNM1->setColumnHidden(25, true);
  DBGridEcrNM1->setColumnHidden(26, true);
  DBGridEcrNM1->setStyleSheet("QTableWidget { background-color: rgb(226, 226, 226); }");
  for (QTableWidget* g : {DBGridLIGNE_ECRITURE, DBGridEcrNM1}) {
    QFont f = g->horizontalHeaderItem(colDate)->font();
    f.setBold(true);
    g->horizontalHeaderItem(colDate)->setFont(f);
  }
}

void TFrameOutilsRevGrandLivre::CreerColonneCommandes() {
  auto* colonne = new QVBoxLayout;
  // The cast relies on the constructor having given the frame a QHBoxLayout.
  static_cast<QHBoxLayout*>(layout())->addLayout(colonne);
  // Each panel gets its vertical layout at once, so that the Creer methods called below find it
  // ready to receive their commands.
  const auto panneau = [this, colonne](QWidget*& Panel, const char* Nom) {
    Panel = new QWidget(this);
    Panel->setObjectName(Nom);
    auto* v = new QVBoxLayout(Panel);
    v->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(Panel);
  };
  // The panels whose commands the ledger does not offer stay empty; their visibility follows the host's
  // properties.
  panneau(PanelNavigateur, "PanelNavigateur");
  panneau(PanelChercher, "PanelChercher");
  panneau(PanelVisuEcr, "PanelVisuEcr");
  panneau(PanelEditions, "PanelEditions");
  panneau(PanelDocuments, "PanelDocuments");
  panneau(PanelOutilsRevision, "PanelOutilsRevision");
  panneau(PanelAnalytique, "PanelAnalytique");
  panneau(PanelEcheances, "PanelEcheances");
  panneau(PanelLettrage, "PanelLettrage");
  panneau(PanelRevision, "PanelRevision");
  panneau(PanelSuperviser, "PanelSuperviser");
  panneau(PanelGerer, "PanelGerer");
  panneau(PanelMultiFenetrage, "PanelMultiFenetrage");
  // The stretch stands before the last panel, which keeps the close button at the bottom of the
  // column.
  colonne->addStretch(1);
  panneau(PanelFermer, "PanelFermer");
  CreerEditions();
  CreerOutilsRevision();
  CreerLettrage();
  CreerActionsEcriture();
  CreerSaisie();
  CreerNotes();
  CreerDocuments();
  BitBtnFermer = new QPushButton("&Fermer", PanelFermer);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnFermer->setAutoDefault(false);
  CheckBoxAvance = new QCheckBox(QString::fromUtf8("Avancé"), PanelFermer);
  CheckBoxAvance->setObjectName("CheckBoxAvance");
  PanelFermer->layout()->addWidget(BitBtnFermer);
  PanelFermer->layout()->addWidget(CheckBoxAvance);
  CreerAvance();
  // These panels stay hidden until a property setter shows them. The search, documents and close
  // panels are not in the list.
  for (QWidget* p : {PanelNavigateur, PanelVisuEcr, PanelEditions, PanelOutilsRevision, PanelAnalytique,
                     PanelEcheances, PanelLettrage, PanelRevision, PanelSuperviser, PanelGerer, PanelMultiFenetrage})
    p->hide();
  // In multi-window mode the host closes the ledger through its callback. Otherwise the dialog
  // ends with mrOk in selection mode, the result on which the window's service reads LeCode, and
  // with mrCancel for a plain consultation.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    if (FModeMultiFenetrage) {
      if (SurFermetureMultiFenetrage) SurFermetureMultiFenetrage(*this);
      return;
    }
    if (auto* d = qobject_cast<QDialog*>(window())) d->done(FSelectionLigne ? mrOk : mrCancel);
  });
}

// ---- Properties ----------------------------------------------------------------------------------------------------

bool TFrameOutilsRevGrandLivre::Revision() const {
  // isVisibleTo looks at the panels' own state relative to the frame, so the answer is the same
  // while the window itself is hidden.
  return PanelOutilsRevision->isVisibleTo(this) || PanelSuperviser->isVisibleTo(this);
}

// FRevision is set first because SetRequeteBalance reads it: with false, a null query binds the
// frame's own balance table. With true the account is forgotten, and a later data change or
// SetCptCode names it again.
void TFrameOutilsRevGrandLivre::SetRevision(bool Valeur) {
  FRevision = Valeur;
  PanelOutilsRevision->setVisible(Valeur);
  PanelRevision->setVisible(Valeur);
  // A company user without the web accounting revises but does not supervise.
  PanelSuperviser->setVisible(Valeur && !ConnexionCollaborateur().AccesClientComptaEntWeb());
  PanelGerer->setVisible(Valeur);
  if (Valeur) FCptCode.clear();
  else {
    SetRequeteBalance(nullptr);
    PanelChercher->show();
    PanelFermer->show();
  }
  // The result is for use outside revision, by a collaborator who holds both rights.
  // AfficherResultat looks at the label's visibility and skips the computation when it is hidden.
  const bool resultat = !Valeur && AutoriserFonction("CPCC") && AutoriserFonction("CREV");
  LabelResultatTitre->setVisible(resultat);
  LabelResultat->setVisible(resultat);
  // Offered only when the multi-window ledger's manager is installed.
  PanelMultiFenetrage->setVisible(Valeur && GestionnaireMultiFenetrageGL() != nullptr);
}

// Chooses the account cursor: the host's query when there is one, nothing in revision without a
// query, the frame's table otherwise. Data changes are suspended throughout, so binding a cursor
// does not load an account. The flag is also reset when an exception passes, since left on it
// would mute later moves of the cursor.
void TFrameOutilsRevGrandLivre::SetRequeteBalance(TKELQuery* Valeur) {
  FRequeteBalance = Valeur;
  FDataChangeSuspendu = true;
  try {
    if (Valeur != nullptr) {
      DataSourceBALANCE.SetDataSet(Valeur);
      // A filtered query is filtered again and put back on its account.
      if (Valeur->Active() && Valeur->Filtered()) {
        // The account is noted before the filter is switched off and on, because that can move the
        // cursor.
        const std::string compte = Valeur->IsEmpty() ? std::string() : Valeur->FieldByName("CPT_CODE").AsString();
        Valeur->SetFiltered(false);
        Valeur->SetFiltered(true);
        if (!compte.empty()) Valeur->Locate("CPT_CODE", {Variant(compte)}, TLocateOptions());
      }
    } else if (FRevision) {
      DataSourceBALANCE.SetDataSet(nullptr);
    } else {
      DataSourceBALANCE.SetDataSet(TableBALANCE.get());
      const bool filtre = !AfficherTousLesComptes;
      // The filter is set again only when its state differs or it has not been written yet. It is
      // on for a collaborator without the right to see all accounts, and then keeps the codes C*
      // and F*.
      if (TableBALANCE->Filtered() != filtre || TableBALANCE->Filter().empty()) {
        TableBALANCE->SetFilter("(CPT_CODE = 'C*') OR (CPT_CODE = 'F*')");
        TableBALANCE->SetFiltered(filtre);
      }
    }
  } catch (...) {
    FDataChangeSuspendu = false;
    throw;
  }
  FDataChangeSuspendu = false;
}

// Null without a data set and also with a closed one, so the callers have one test to make before
// they read a field.
TMemTable* TFrameOutilsRevGrandLivre::Curseur() const {
  TMemTable* c = DataSourceBALANCE.DataSet();
  return c != nullptr && c->Active() ? c : nullptr;
}

// Pending input is posted before the cursor leaves the account. The move then raises the data
// change that loads the new account, so nothing is loaded here; without a cursor or without rows
// the call does nothing.
void TFrameOutilsRevGrandLivre::Naviguer(TNavigation Sens) {
  TMemTable* c = Curseur();
  if (c == nullptr || c->IsEmpty()) return;
  ValiderFiche();
  // A note edit the user chose to go on with keeps the account.
  if (NoteEnEchap()) return;
  switch (Sens) {
    case navPremier: c->First(); break;
    case navPrecedent: c->Prior(); break;
    case navSuivant: c->Next(); break;
    case navDernier: c->Last(); break;
  }
}

void TFrameOutilsRevGrandLivre::DataSourceBALANCEDataChange() {
  TMemTable* c = Curseur();
  // A row is taken in browse state only, so an edit in progress on the cursor does not change the
  // account shown.
  if (c == nullptr || c->State() != dsBrowse || c->IsEmpty()) return;
  const std::string compte = c->FieldByName("CPT_CODE").AsString();
  if (compte.empty()) return;
  // FCptCode still names the former account here and is replaced only once the notes allow the
  // move. A first account, a reload of the same one or a closed advanced area goes straight to the
  // load.
  if (!FCptCode.empty() && compte != FCptCode && CocherAvance()) {
    // The former account's notes posted before its frames go; a note edit the user chose to go on with cancels
    // the move: the cursor back on its account, nothing reloaded.
    ValiderNotes(true);
    if (NoteEnEchap()) {
      // Without the suspension, putting the cursor back would raise a data change and enter this
      // method again.
      FDataChangeSuspendu = true;
      try {
        c->Locate("CPT_CODE", {Variant(FCptCode)}, TLocateOptions());
      } catch (...) {
        FDataChangeSuspendu = false;
        throw;
      }
      FDataChangeSuspendu = false;
      return;
    }
  }
  FCptCode = compte;
  ChargerCompte();
}

void TFrameOutilsRevGrandLivre::SetVisuEcr(bool Valeur) {
  FVisuEcr = Valeur;
  MAJBoutonsLignes();
}

// The lock of the dossier prevails over the request: without DossierLibre the panel stays hidden.
void TFrameOutilsRevGrandLivre::SetEcheancier(bool Valeur) { PanelEcheances->setVisible(Valeur && DossierLibre); }

// DossierLibre restricts the panel alone; the menu item follows the value asked for.
// MAJMenuEditions comes last because the item's visibility has just changed.
void TFrameOutilsRevGrandLivre::SetAnalytique(bool Valeur) {
  PanelAnalytique->setVisible(Valeur && DossierLibre);
  MenuItemGLAnalytique->setVisible(Valeur);
  MAJMenuEditions();
}

bool TFrameOutilsRevGrandLivre::LettrageDispo() const { return PanelLettrage->isVisibleTo(this); }

void TFrameOutilsRevGrandLivre::SetLettrageDispo(bool Valeur) { PanelLettrage->setVisible(Valeur); }

// The choices, the period and the check box are shown again from Donnees once it has the new
// value. The box is set with its signal blocked, since its handler would read the lines again.
void TFrameOutilsRevGrandLivre::SetDateBalance(TDateBalance Valeur) {
  Donnees.SetDateBalance(Valeur);
  AfficherChoixExercice();
  const QSignalBlocker b(CheckBoxArreterDateRev);
  CheckBoxArreterDateRev->setChecked(Donnees.ArreterDateRev);
}

bool TFrameOutilsRevGrandLivre::AffCocheAvance() const { return CheckBoxAvance->isVisibleTo(this); }

void TFrameOutilsRevGrandLivre::SetAffCocheAvance(bool Valeur) { CheckBoxAvance->setVisible(Valeur); }

void TFrameOutilsRevGrandLivre::SetCocherAvance(bool Valeur) { CheckBoxAvance->setChecked(Valeur); }

// The blocked handler would have stored the value and reloaded the lines. The value is therefore
// written to Donnees here, and the lines wait for the next load.
void TFrameOutilsRevGrandLivre::SetArreterDateRev(bool Valeur) {
  const QSignalBlocker b(CheckBoxArreterDateRev);
  CheckBoxArreterDateRev->setChecked(Valeur);
  Donnees.ArreterDateRev = Valeur;
}

// A choice other than tlgSans counts as "with lettering".
bool TFrameOutilsRevGrandLivre::Lettrage() const { return ComboBoxLettrage->currentIndex() != tlgSans; }

// Sets the box and Donnees together without reading the lines; the new choice applies from the
// next load on.
void TFrameOutilsRevGrandLivre::SetLettrage(bool Valeur) {
  const QSignalBlocker b(ComboBoxLettrage);
  ComboBoxLettrage->setCurrentIndex(Valeur ? tlgAvec : tlgSans);
  Donnees.IndexLettrage = Valeur ? tlgAvec : tlgSans;
}

void TFrameOutilsRevGrandLivre::SetSelectionLigne(bool Valeur) {
  FSelectionLigne = Valeur;
  BitBtnFermer->setText(Valeur ? QString::fromUtf8("&Sélection") : QString("&Fermer"));
  // As the dialog's default button it answers Enter, which the grids' event filter leaves alone in
  // selection mode for this purpose.
  BitBtnFermer->setDefault(Valeur);
}

// Gives -1 outside selection mode, when the earlier grid is the active one and without a current
// line. The row number is a direct index into LignesN because RemplirGrilleN puts line i on row i.
int32_t TFrameOutilsRevGrandLivre::LeCode() const {
  if (!FSelectionLigne || !GrilleNActive()) return -1;
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  const auto& lignes = Donnees.LignesN();
  if (r < 0 || r >= static_cast<int>(lignes.size())) return -1;
  return lignes[static_cast<size_t>(r)].LE_CODE;
}

// With two or more lines selected, this is the balance kept by CalculerTotauxSelection. Otherwise
// it is the debit less the credit of the current N line: a debit of 120 gives 120, a credit of 80
// gives -80. Without a current line it is zero.
Currency TFrameOutilsRevGrandLivre::SoldeSelect() const {
  if (PanelTotalSelDispo) return FSoldeTotalSel;
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  const auto& lignes = Donnees.LignesN();
  if (r < 0 || r >= static_cast<int>(lignes.size())) return Currency();
  const auto& l = lignes[static_cast<size_t>(r)];
  return KELFormater::ArrondiMonnetaire(l.LE_DEB_PIV - l.LE_CRE_PIV);
}

// Leaving the mode hides the navigation and edition panels but not the search and close panels,
// which serve outside it too.
void TFrameOutilsRevGrandLivre::SetModeMultiFenetrage(bool Valeur) {
  FModeMultiFenetrage = Valeur;
  if (Valeur) {
    PanelChercher->show();
    PanelFermer->show();
  }
  PanelNavigateur->setVisible(Valeur);
  PanelEditions->setVisible(Valeur);
  PanelGerer->setVisible(!Valeur);
}

std::string TFrameOutilsRevGrandLivre::MessageTraitementEnCours() const {
  // The table is built at each call and so holds the flags' present values. The first flag set, in
  // this order, gives the message; an empty text means that none is set.
  const std::pair<bool, const char*> messages[] = {
      {OperationGEDEnCours, "Impossible de fermer la fenêtre, opération GED en cours."},
      {TraitementVisuEnCours, "Impossible de fermer la fenêtre, la visualisation d'écriture est en cours."},
      {TraitementChercherEnCours, "Impossible de fermer la fenêtre, la recherche de compte est en cours."},
      {TraitementAnaEnCours, "Impossible de fermer la fenêtre, la modification d'analytique est en cours."},
      {TraitementEchEnCours, "Impossible de fermer la fenêtre, la modification d'échéance est en cours."},
      {TraitementContrepartieEnCours, "Impossible de fermer la fenêtre, la saisie de contrepartie est en cours."},
      {TraitementLetManuEnCours, "Impossible de fermer la fenêtre, le lettrage manuel est en cours."},
      {TraitementLetAutoEnCours, "Impossible de fermer la fenêtre, le lettrage automatique est en cours."},
      {TraitementSaisieEnCours, "Impossible de fermer la fenêtre, la saisie d'écriture est en cours."},
      {TraitementRechercheEcrEnCours, "Impossible de fermer la fenêtre, la recherche d'écriture est en cours."},
      {TraitementTrfImputEnCours, "Impossible de fermer la fenêtre, le transfert d'imputation est en cours."},
      {TraitementModifLibEnCours, "Impossible de fermer la fenêtre, le modification de libellé est en cours."},
      {TraitementEditionGLEnCours, "Impossible de fermer la fenêtre, l'édition des grand-livre est en cours."},
      {TraitementEditionGLAnaEnCours, "Impossible de fermer la fenêtre, l'édition des grand-livre analytique est en cours."},
      {TraitementEditionGLQteEnCours, "Impossible de fermer la fenêtre, l'édition des grand-livre des quantités est en cours."},
      {TraitementEditionGLMDEnCours, "Impossible de fermer la fenêtre, l'édition des grand-livre multidevises est en cours."},
      {TraitementEditionEchEnCours, "Impossible de fermer la fenêtre, l'édition de l'échéancier est en cours."},
      {TraitementEditionRelanceEnCours, "Impossible de fermer la fenêtre, l'édition des relances est en cours."},
      {TraitementCollageEnCours, "Impossible de fermer la fenêtre, le collage d'écriture est en cours."},
      {TraitementModifPieceEnCours, "Impossible de fermer la fenêtre, la modification de pièce est en cours."},
      {TraitementTiersEnCours, "Impossible de fermer la fenêtre, la modification de tiers est en cours."},
      {TraitementDocGedEnCours, "Impossible de fermer la fenêtre, la modification de document GED par compte est en cours."},
      {TraitementTrfNoteEnCours, "Impossible de fermer la fenêtre, le transfert de note est en cours."},
      {TraitementDeletEnCours, "Impossible de fermer la fenêtre, le delettrage est en cours."},
  };
  for (const auto& [drapeau, texte] : messages)
    if (drapeau) return texte;
  return std::string();
}

// ---- Account ---------------------------------------------------------------------------------------------------

void TFrameOutilsRevGrandLivre::SetCptCode(const std::string& Valeur) {
  // The account is stored before OuvrirTables, which places the cursor on it. If the load fails
  // and Donnees holds no account, it is emptied again, so that a refresh does not try it once
  // more. When Donnees does hold one, the account stays shown, and the exception still reaches the
  // caller.
  ChargerChoixExercice(true);
  FCptCode = Valeur;
  OuvrirTables();
  try {
    ChargerCompte();
  } catch (...) {
    if (Donnees.CptCode.empty()) FCptCode.clear();
    throw;
  }
}

void TFrameOutilsRevGrandLivre::OuvrirTables() {
  Progression("Chargement des données...", 3);
  // The frame's own balance table, while it is the account cursor, on the account shown.
  if (DataSourceBALANCE.DataSet() == TableBALANCE.get() && !TableBALANCE->Active()) {
    // Opening can raise a data change for the first row. Suspended, it does not load that row's
    // account in place of the one asked for.
    FDataChangeSuspendu = true;
    try {
      TableBALANCE->Open();
    } catch (...) {
      FDataChangeSuspendu = false;
      FinProgression();
      throw;
    }
    FDataChangeSuspendu = false;
  }
  // Done even when the table was already open, since its cursor may stand on another account.
  if (DataSourceBALANCE.DataSet() == TableBALANCE.get() && TableBALANCE->Active() && !FCptCode.empty()) {
    FDataChangeSuspendu = true;
    TableBALANCE->Locate("CPT_CODE", {Variant(FCptCode)}, TLocateOptions());
    FDataChangeSuspendu = false;
  }
  FinProgression();
  LabelLignesSel->setVisible(PanelTotalSel->isVisibleTo(this));
}

void TFrameOutilsRevGrandLivre::FermerTables() {
  FDataChangeSuspendu = true;
  // The close is suspended like the opening, so the account shown stays on screen until the next
  // load.
  TableBALANCE->Close();
  FDataChangeSuspendu = false;
}

void TFrameOutilsRevGrandLivre::SimulerDataSourceBALANCEDataChange() {
  // The host's query says the account; the frame's own table follows the account it was given.
  if (FRequeteBalance != nullptr || FCptCode.empty()) DataSourceBALANCEDataChange();
  else ChargerCompte();
}

// Rebuilds what is shown for FCptCode. The load comes first, because the lettering choices, the
// columns, the balances and the lines are then read from Donnees; the label, buttons, notes and
// documents follow. It is the common end of a change of account, a change of exercise and a
// refresh.
void TFrameOutilsRevGrandLivre::ChargerCompte() {
  PanelTronqueN->hide();
  PanelTronqueNmx10000->hide();
  PanelTronqueNmx50000->hide();
  Donnees.QuantitesOffertes = GestionQuantitesActive();
  // Holds an error met on an account that can still be shown. It is thrown on the last line, so
  // the screen is complete before the caller hears of it.
  std::optional<EGestion> absent;
  try {
    // The cursor's row when it stands on the account (the host's figures), else the account's BALANCE row.
    TMemTable* c = Curseur();
    if (c != nullptr && !c->IsEmpty() && c->State() == dsBrowse && c->FieldByName("CPT_CODE").AsString() == FCptCode)
      Donnees.ChargerCompteDepuis(*c, c == FRequeteBalance);
    else Donnees.ChargerCompte(FCptCode);
  } catch (const EGestion& e) {
    // Without a balance row nothing is shown; an account missing from the chart still shows its lines.
    if (Donnees.CptCode.empty()) throw;
    absent = e;
  }
  AfficherChoixLettrage();
  AppliquerColonnes();
  const bool quantites = QuantitesCompte();
  LabelTitreQte->setVisible(quantites);
  LabelTotalQte->setVisible(quantites);
  LabelTitrePrixUnit->setVisible(quantites);
  LabelTotalPrixUnit->setVisible(quantites);
  AfficherTableauSoldes();
  // With false the lines are displayed as Donnees holds them, without another read.
  AfficherEcritures(false);
  // The account label, on the doubtful-receivable colour for an account of the host's list.
  const bool douteux = LstCptCreance != nullptr && LstCptCreance->CompteDeCreance(FCptCode);
  QPalette p = LabelCPT_CODE->palette();
  p.setColor(QPalette::Window, CouleurQt(TGestionCouleur::StringToColorVR(douteux ? "ROUGE_VR" : "JAUNE_VR")));
  LabelCPT_CODE->setPalette(p);
  LabelCPT_CODE->setText(QR(Donnees.LigneBalance().CPT_CODE_LIB));
  MAJImagesVisas(false, false);
  MAJBoutonVerif();
  ActiverBoutonsRevision();
  ActiverBoutonLettrage();
  MAJStaticTextNotes();
  MAJDocumentsCompte();
  ChargerInfosCompte();
  MAJMenuEditions();
  AfficherResultat();
  MajStaticNoteTexte = true;
  if (absent) throw *absent;
}

void TFrameOutilsRevGrandLivre::ChargerChoixExercice(bool Preselection) {
  Donnees.ChargerChoixExercice(Preselection);
  AfficherChoixExercice();
}

// Clearing and refilling a combo box changes its current index several times; with its signals
// live, each change would start a load. The period and the layout follow because both depend on
// the exercise shown.
void TFrameOutilsRevGrandLivre::AfficherChoixExercice() {
  {
    const QSignalBlocker b1(ComboBoxChoixExercice), b2(ComboBoxAnneeComparaison);
    ComboBoxChoixExercice->clear();
    for (const std::string& s : Donnees.ChoixExercice()) ComboBoxChoixExercice->addItem(QR(s));
    ComboBoxChoixExercice->setCurrentIndex(Donnees.IndexExercice);
    ComboBoxAnneeComparaison->clear();
    for (const std::string& s : Donnees.ChoixAnneeComparaison()) ComboBoxAnneeComparaison->addItem(QR(s));
    ComboBoxAnneeComparaison->setCurrentIndex(std::clamp(Donnees.IndexAnneeComparaison, 0, ComboBoxAnneeComparaison->count() - 1));
  }
  AfficherPeriode();
  DisposerGrillesEcritures();
}

// Writing the dates into the fields starts no reload: a period is validated on Enter or when its
// field loses the focus.
void TFrameOutilsRevGrandLivre::AfficherPeriode() {
  MaskEditDateDebut->setText(QR(DateToStr(Donnees.DateDebut)));
  MaskEditDateFin->setText(QR(DateToStr(Donnees.DateFin)));
  const bool comparatif = Donnees.EstComparatif();
  ComboBoxAnneeComparaison->setVisible(comparatif);
  LabelExAnt->setVisible(comparatif);
  LabelComparaison->setVisible(comparatif);
}

// Indices 0 and 1 show the N grid and indices from 2 on the earlier grid, except for the
// comparison, which shows both. On an earlier exercise the check box is offered only with the
// revision-date balance.
void TFrameOutilsRevGrandLivre::DisposerGrillesEcritures() {
  const int i = Donnees.IndexExercice;
  const bool anterieur = i >= 2 && !Donnees.EstComparatif();
  CheckBoxArreterDateRev->setText(QR(Donnees.LibelleArreterDateRev()));
  // Outside the comparison the grid shown selects its rows whichever grid was active there.
  if (!Donnees.EstComparatif())
    for (QTableWidget* g : {DBGridLIGNE_ECRITURE, DBGridEcrNM1}) g->setSelectionMode(QAbstractItemView::ExtendedSelection);
  if (anterieur) {
    PanelEcrN->hide();
    PanelEcrNM1->show();
    CheckBoxArreterDateRev->setVisible(Donnees.DateBalance == tdbRevision);
  } else if (Donnees.EstComparatif()) {
    PanelEcrN->show();
    PanelEcrNM1->show();
    // Before the first layout the height can be 0. Two equal sizes of 100 still give two halves,
    // as QSplitter shares out the space it has in proportion.
    const int h = SplitterEcritures->height() / 2;
    SplitterEcritures->setSizes({h > 0 ? h : 100, h > 0 ? h : 100});
    CheckBoxArreterDateRev->show();
  } else {
    PanelEcrN->show();
    PanelEcrNM1->hide();
    CheckBoxArreterDateRev->show();
  }
}

// Carries an exercise choice through in order: the index, the exercise of notes, the period, the
// grids' layout, then the account with its lines. The period must be set before the load, which
// uses it. A box without a current entry gives -1, taken as 0.
void TFrameOutilsRevGrandLivre::ComboBoxChoixExerciceChange(bool Utilisateur) {
  Donnees.IndexExercice = std::max(0, ComboBoxChoixExercice->currentIndex());
  // A user's change: the exercise of notes follows.
  if (Utilisateur) SuivreExerciceNotes();
  Donnees.InitialiserPeriode();
  AfficherPeriode();
  DisposerGrillesEcritures();
  if (!FCptCode.empty()) ChargerCompte();
  DimensionnerLibelles();
}

// The account and its balances do not depend on this choice, so the lines alone are read again. It
// also serves the check box that stops at the revision date.
void TFrameOutilsRevGrandLivre::ComboBoxLettrageChange() {
  Donnees.IndexLettrage = std::max(0, ComboBoxLettrage->currentIndex());
  if (FCptCode.empty()) return;
  AfficherEcritures(true);
}

// Donnees refuses a date by throwing EGestion. The message is shown, the focus goes back to the
// field, and the lines stay as they were because the reload is skipped.
void TFrameOutilsRevGrandLivre::ValiderPeriode(QLineEdit* Edit) {
  try {
    if (Edit == MaskEditDateDebut) Donnees.ValiderDateDebut(Edit->text().toStdString());
    else Donnees.ValiderDateFin(Edit->text().toStdString());
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    Edit->setFocus();
    return;
  }
  if (!FCptCode.empty()) AfficherEcritures(true);
}

void TFrameOutilsRevGrandLivre::AfficherChoixLettrage() {
  // Refilled with the signals blocked, as the change handler would read the lines a second time in
  // the middle of ChargerCompte.
  const QSignalBlocker b(ComboBoxLettrage);
  ComboBoxLettrage->clear();
  for (const std::string& s : Donnees.ChoixLettrage()) ComboBoxLettrage->addItem(QR(s));
  ComboBoxLettrage->setCurrentIndex(std::clamp(Donnees.IndexLettrage, 0, ComboBoxLettrage->count() - 1));
}

// Copies the 7 by 6 table of balances. setItem replaces and deletes the former cell, so the grid
// needs no clearing. The first row and column hold titles, aligned to the left, and an amount
// takes the place of the cell's text when there is one.
void TFrameOutilsRevGrandLivre::AfficherTableauSoldes() {
  const TTableauSoldes& t = Donnees.TableauSoldes();
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 6; ++c) {
      const TCelluleSoldes& cel = t[static_cast<size_t>(r)][static_cast<size_t>(c)];
      std::string texte = cel.Texte;
      // The percentage too is painted as an amount.
      if (cel.Montant) texte = MontantAvecZero(*cel.Montant);
      auto* item = Cellule(texte, r > 0 && c > 0 ? Droite : Gauche, r == 2 && c == 0);
      StringGridSoldes->setItem(r, c, item);
    }
}

// The result is computed only while its label is shown, which spares the work when SetRevision has
// hidden it. The cycle-visa callback runs in both cases.
void TFrameOutilsRevGrandLivre::AfficherResultat() {
  if (LabelResultat->isVisibleTo(this)) {
    Donnees.CalculerResultat();
    const TResultatGL& r = Donnees.Resultat();
    LabelResultatTitre->setText(QR(r.Libelle));
    LabelResultat->setText(QR(MontantAvecZero(r.Montant)));
    QPalette p = LabelResultat->palette();
    p.setColor(QPalette::WindowText, r.Benefice ? Qt::blue : Qt::red);
    LabelResultat->setPalette(p);
    LabelResultatTitre->setPalette(p);
  }
  if (SurMajVisaCycle) SurMajVisaCycle(*this);
}

// N is filled before the earlier grid, which in a comparison compares its widths with those of N
// and corrects both. The active grid is settled before the totals and the buttons, since these
// depend on it. A comparison starts on the N grid.
void TFrameOutilsRevGrandLivre::AfficherEcritures(bool Recharger) {
  if (Recharger) Donnees.ChargerEcritures();
  RemplirGrilleN();
  RemplirGrilleNM1();
  AfficherTroncatures();
  if (Donnees.EstComparatif()) ActiverGrille(true);
  else FGrilleActiveN = Donnees.IndexExercice < 2;
  CalculerTotauxSelection(FGrilleActiveN);
  MAJBoutonVerif();
  ActiverBoutonsRevision();
  MAJBoutonsLignes();
  MAJBoutonEcheance();
}

// The active grid decides, so in a comparison the buttons can change when the user goes from one
// grid to the other. The entry view also needs the permission given through SetVisuEcr.
void TFrameOutilsRevGrandLivre::MAJBoutonsLignes() {
  const bool lignes = GrilleNActive() ? !Donnees.LignesN().empty() : !Donnees.LignesNM1().empty();
  BitBtnVisuEcr->setEnabled(FVisuEcr && lignes);
  BitBtnTrfNotes->setEnabled(lignes);
  MenuItemNoteEcr->setEnabled(lignes);
}

void TFrameOutilsRevGrandLivre::AfficherTroncatures() {
  PanelTronqueN->setVisible(Donnees.TronqueN());
  PanelTronqueNmx10000->setVisible(Donnees.TronqueNmx10000());
  PanelTronqueNmx50000->setVisible(Donnees.TronqueNmx50000());
}

void TFrameOutilsRevGrandLivre::RemplirGrilleN() {
  // Emptying and filling the grid moves its current cell and its selection. FChargement keeps the
  // handlers from computing totals on a half-filled grid.
  FChargement = true;
  QTableWidget& g = *DBGridLIGNE_ECRITURE;
  const int courant = g.currentRow() >= 0 && g.currentRow() < g.rowCount() ? g.currentRow() : -1;
  // The line code is read from the date cell before the cells are deleted, so that the same line
  // can be made current again after a new sort or filter has moved it. 0 stands for none.
  const int32_t leCode = courant >= 0 && g.item(courant, colDate) ? g.item(courant, colDate)->data(Qt::UserRole).toInt() : 0;
  const auto& lignes = Donnees.LignesN();
  ViderGrille(g, static_cast<int>(lignes.size()));
  const char monnaie = MonnaieDossier();
  const bool adresseURL = BooleenParametreDossier("PAR_URL_PIECE");
  const bool libre1 = ChampLibreMontant(1), libre2 = ChampLibreMontant(2);
  const TColor orange = TGestionCouleur::StringToColorVR("ORANGE_VR"), rouge = TGestionCouleur::StringToColorVR("ROUGE_VR");
  const bool triDate = TriEnCours == colDate;
  int retour = -1;
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneGLN& l = lignes[i];
    const int r = static_cast<int>(i);
    // The colours count rows from 1, so the first line is an odd one.
    const TColor fond = CouleurFondLigneN(l, r + 1, FinExercice());
    std::array<std::string, NbColonnesN> textes{};
    textes[colDate] = DateOuVide(l.LE_DATE);
    textes[colJnl] = l.JNL_CODE;
    textes[colPiece] = l.LE_PIECE;
    textes[colFacture] = l.LE_FACTURE;
    textes[colLibelle] = l.LE_LIB;
    // A journal of type P is marked for the entry's note and one of type B for the line's. The
    // hint built below does not look at the journal type and shows whichever note there is, the
    // line's first.
    const bool note = (l.JNL_TYPE == "P" && !Trim(l.ECR_NOTE).empty()) || (l.JNL_TYPE == "B" && !Trim(l.LE_NOTE).empty());
    textes[colDebit] = Montant(l.LE_DEB_PIV);
    textes[colLettrage] = l.LE_LET_AFF;
    textes[colCredit] = Montant(l.LE_CRE_PIV);
    // The line's own document reference is used before the entry's. The web addresses count only
    // when PAR_URL_PIECE is on in the dossier, and a document link takes precedence over them for
    // the icon.
    const std::string ged = !l.LE_GED.empty() ? l.LE_GED : l.ECR_GED;
    const bool lienGED = EstLienGED(ged),
               adresse = EstReferenceLorvane(l.ECR_GED) || (adresseURL && (!l.LE_URL.empty() || !l.ECR_URL.empty()));
    textes[colSoldeCum] = MontantAvecZero(l.LE_SOLDE_CUM);
    textes[colCodeTVA] = l.TVA_CODE;
    textes[colRegl] = l.LE_REGL;
    textes[colMonnaie] = l.ECR_MON;
    textes[colTaux] = Taux(l.LE_TAUX);
    textes[colQte] = TexteQuantite(l.LE_QTE, l.UN_DEC);
    textes[colUnite] = l.UN_CODE;
    textes[colQte2] = TexteQuantite(l.LE_QTE2, l.UN_DEC);
    textes[colUnite2] = l.UN_CODE2;
    textes[colPrixUnit] = l.PrixUnit == 0 ? "" : MontantAvecZero(Currency::DepuisDouble(l.PrixUnit));
    textes[colMontant] = Montant(l.MONTANT_PIV);
    textes[colMontantOrg] = Montant(l.MONTANT_ORG);
    textes[colSaisieLibre1] = ChampLibre(l.LE_CHAMP_LIBRE1, libre1);
    // binary_search requires ListeEcrVerif to be sorted in ascending order.
    const bool verifiee = std::binary_search(Donnees.ListeEcrVerif().begin(), Donnees.ListeEcrVerif().end(), l.ECR_CODE);
    textes[colRapp] = DateOuVide(l.LE_RAPP);
    textes[colSaisieLibre2] = ChampLibre(l.LE_CHAMP_LIBRE2, libre2);
    textes[colEcrIVolta] = DateOuVide(l.ECR_IVOLTA);
    // The line's note, else the entry's, as the hint of the line.
    const QString bulle = !Trim(l.LE_NOTE).empty()    ? QR("Note de ligne d'écriture : " + Trim(l.LE_NOTE))
                          : !Trim(l.ECR_NOTE).empty() ? QR("Note de pièce : " + Trim(l.ECR_NOTE))
                                                      : QString();
    for (int c = 0; c < NbColonnesN; ++c) {
      const TColonneDef& d = ColonnesN()[static_cast<size_t>(c)];
      auto* item = Cellule(textes[static_cast<size_t>(c)], d.Alignement, d.Gras);
      item->setBackground(CouleurQt(fond));
      if (!bulle.isEmpty()) item->setToolTip(bulle);
      if (c == colLettrage) {
        // Partial lettering in red, forced orange on a held line; full lettering green.
        item->setForeground(CouleurQt(l.LE_LET_PARTIEL ? (fond == rouge ? orange : clRed) : clGreen));
      } else if (c == colMonnaie) {
        // The dossier's currency is a single character, made into a string for the comparison:
        // green in that currency, red in another.
        item->setForeground(CouleurQt(l.ECR_MON != std::string(1, monnaie) ? clRed : clGreen));
      } else if (c == colQte || c == colQte2) {
        item->setForeground(CouleurQt((c == colQte ? l.LE_QTE : l.LE_QTE2) >= 0 ? clBlue : clRed));
      }
      if (c == colNote && note) Marquer(*item, "OK_Selectionner", QStyle::SP_DialogApplyButton, g);
      else if (c == colVerif && verifiee) Marquer(*item, "Coche_bleue", QStyle::SP_DialogApplyButton, g);
      else if (c == colGED && (lienGED || adresse)) Marquer(*item, lienGED ? "GED" : "Scanner", QStyle::SP_FileIcon, g);
      if (c == colDate) {
        // This code is what the next filling reads to find the current line again.
        item->setData(Qt::UserRole, l.LE_CODE);
        // The revision-date mark sits on the first line past the revision date when sorted by date.
        item->setData(Qt::UserRole + 1, triDate && l.LE_CODE == Donnees.LeCodeDateRevision());
      }
      g.setItem(r, c, item);
    }
    if (leCode != 0 && l.LE_CODE == leCode) retour = r;
  }
  // The former line becomes current when it is still there, otherwise the first one, and the
  // column in use is kept. An empty grid gets no current cell.
  if (!lignes.empty()) g.setCurrentCell(retour >= 0 ? retour : 0, g.currentColumn() >= 0 ? g.currentColumn() : 0,
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Piece and invoice columns as wide as their widest text.
  for (int c : {static_cast<int>(colPiece), static_cast<int>(colFacture)}) {
    const QFontMetrics m(g.font());
    // The widest text counts from 52 (72) pixels; the column takes it with 4 pixels more.
    int w = c == colPiece ? 52 : 72;
    for (int r = 0; r < g.rowCount(); ++r) w = std::max(w, m.horizontalAdvance(g.item(r, c)->text()));
    // A piece text of 40 pixels gives a width of 52 + 4 = 56, and one of 90 pixels gives 94.
    w += 4;
    g.setColumnWidth(c, w);
  }
  FChargement = false;
  // The handlers were muted during the filling, so the due-date button is brought up to date here.
  MAJBoutonEcheance();
}

// Fills the earlier grid on the same plan as RemplirGrilleN, but makes the first line current;
// TitreNM1Clique finds the user's line again itself. Marge is false after a sort by title: the
// columns then get neither the 4 extra pixels nor the alignment with the N grid.
void TFrameOutilsRevGrandLivre::RemplirGrilleNM1(bool Marge) {
  FChargement = true;
  QTableWidget& g = *DBGridEcrNM1;
  const auto& lignes = Donnees.LignesNM1();
  ViderGrille(g, static_cast<int>(lignes.size()));
  const char monnaie = MonnaieDossier();
  const bool adresseURL = BooleenParametreDossier("PAR_URL_PIECE");
  // Exercises are shaded apart only when all the earlier ones are shown and sorted by date, since
  // another order would mix their lines.
  const bool parExercice = Donnees.EstTousExAnt() && Donnees.TriEnCoursNM1() == colDate;
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneGLNM1& l = lignes[i];
    const int r = static_cast<int>(i);
    const TColor fond = CouleurFondLigneNM1(l, r + 1, parExercice);
    std::array<std::string, NbColonnesNM1> textes{};
    textes[colDate] = DateOuVide(l.HLE_DATE);
    textes[colJnl] = l.JNL_CODE;
    textes[colPiece] = l.HLE_PIECE;
    textes[colFacture] = l.HLE_FACTURE;
    textes[colLibelle] = l.HLE_LIB;
    const bool note = (l.JNL_TYPE == "P" && !Trim(l.HE_NOTE).empty()) || (l.JNL_TYPE == "B" && !Trim(l.HLE_NOTE).empty());
    textes[colDebit] = Montant(l.HLE_DEB_PIV);
    textes[colLettrage] = l.HLE_LET_AFF;
    textes[colCredit] = Montant(l.HLE_CRE_PIV);
    const std::string ged = !l.LE_GED.empty() ? l.LE_GED : l.ECR_GED;
    const bool lienGED = EstLienGED(ged),
               adresse = EstReferenceLorvane(l.ECR_GED) || (adresseURL && (!l.LE_URL.empty() || !l.ECR_URL.empty()));
    textes[colSoldeCum] = MontantAvecZero(l.HLE_SOLDE_CUM);
    textes[colCodeTVA] = l.TVA_CODE;
    textes[colRegl] = l.HLE_REGL;
    textes[colMonnaie] = l.HE_MON;
    textes[colTaux] = Taux(l.HLE_TAUX);
    textes[colQte] = TexteQuantite(l.HLE_QTE, l.UN_DEC);
    textes[colUnite] = l.UN_CODE;
    textes[colQte2] = TexteQuantite(l.HLE_QTE2, l.UN_DEC);
    textes[colUnite2] = l.UN_CODE2;
    textes[colPrixUnit] = l.PrixUnit == 0 ? "" : MontantAvecZero(Currency::DepuisDouble(l.PrixUnit));
    textes[colMontant] = Montant(l.HMONTANT_PIV);
    textes[colMontantOrg] = Montant(l.HMONTANT_ORG);
    // The free fields and HLE_RAPP have their own column numbers in this grid, hence the colNm1
    // constants.
    textes[colNm1SaisieLibre1] = ChampLibre(l.HLE_CHAMP_LIBRE1, ChampLibreMontant(1));
    textes[colNm1SaisieLibre2] = ChampLibre(l.HLE_CHAMP_LIBRE2, ChampLibreMontant(2));
    textes[colNm1Rapp] = DateOuVide(l.HLE_RAPP);
    // Break marks: the first line after each cut (ascending) or of the last date run before it (descending).
    const auto& ruptures = Donnees.TrieCroissant() ? Donnees.ListeRuptureHLE() : Donnees.ListeRuptureHLEDecroissant();
    const bool rupture = Donnees.TriEnCoursNM1() == colDate &&
                         std::find(ruptures.begin(), ruptures.end(), std::to_string(l.HLE_CODE)) != ruptures.end();
    const QString bulle = !Trim(l.HLE_NOTE).empty()  ? QR("Note de ligne d'écriture : " + Trim(l.HLE_NOTE))
                          : !Trim(l.HE_NOTE).empty() ? QR("Note de pièce: " + Trim(l.HE_NOTE))
                                                     : QString();
    for (int c = 0; c < NbColonnesNM1; ++c) {
      // ColonnesN describes this grid only up to colSaisieLibre1, where the two layouts part.
      // Later columns are plain and aligned to the left.
      const TColonneDef& d = c < colSaisieLibre1 ? ColonnesN()[static_cast<size_t>(c)] : TColonneDef{"", false, Gauche};
      const bool gras = c == colLettrage || c == colSoldeCum || (d.Gras && c != colMonnaie);
      auto* item = Cellule(textes[static_cast<size_t>(c)], d.Alignement, gras);
      item->setBackground(CouleurQt(fond));
      if (!bulle.isEmpty()) item->setToolTip(bulle);
      if (c == colLettrage) item->setForeground(CouleurQt(l.HLE_LET_PARTIEL ? clRed : clGreen));
      else if (c == colMonnaie) item->setForeground(CouleurQt(l.HE_MON != std::string(1, monnaie) ? clRed : clGreen));
      else if (c == colQte || c == colQte2) item->setForeground(CouleurQt((c == colQte ? l.HLE_QTE : l.HLE_QTE2) >= 0 ? clBlue : clRed));
      if (c == colNote && note) Marquer(*item, "OK_Selectionner", QStyle::SP_DialogApplyButton, g);
      else if (c == colGED && (lienGED || adresse)) Marquer(*item, lienGED ? "GED" : "Scanner", QStyle::SP_FileIcon, g);
      if (c == colDate) {
        item->setData(Qt::UserRole, l.HLE_CODE);
        item->setData(Qt::UserRole + 1, rupture);
      }
      g.setItem(r, c, item);
    }
  }
  if (!lignes.empty()) g.setCurrentCell(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Piece and invoice columns as wide as their widest text; side by side with N, both grids take the wider.
  for (int c : {static_cast<int>(colPiece), static_cast<int>(colFacture)}) {
    const QFontMetrics m(g.font());
    // The widest text counts from 52 (72) pixels; the column takes it with 4 pixels more.
    int w = c == colPiece ? 52 : 72;
    for (int r = 0; r < g.rowCount(); ++r) w = std::max(w, m.horizontalAdvance(g.item(r, c)->text()));
    if (Marge) w += 4;
    if (Marge && Donnees.EstComparatif()) {
      // Side by side, a width of 80 here and 90 in N gives 90 in both grids, so their columns line
      // up. This needs the N grid to have been filled and measured before.
      w = std::max(w, DBGridLIGNE_ECRITURE->columnWidth(c));
      DBGridLIGNE_ECRITURE->setColumnWidth(c, w);
    }
    g.setColumnWidth(c, w);
  }
  AfficherTitresNM1();
  FChargement = false;
}

void TFrameOutilsRevGrandLivre::AfficherTitresNM1() {
  const auto& titres = Donnees.TitresNM1();
  for (int c = 0; c < 25; ++c) {
    QTableWidgetItem* h = DBGridEcrNM1->horizontalHeaderItem(c);
    std::string t = titres[static_cast<size_t>(c)];
    // An empty title falls back on the default one for its column.
    if (t.empty()) t = TGrandLivreRevision::TitresDefautNM1()[static_cast<size_t>(c)];
    // The currency word is added only when absent: "Débit" becomes "Débit Euros", and a title that
    // already has the word stays as it is, so repeated calls do not add it twice.
    if ((c == colDebit || c == colCredit) && !MotMonnaie.empty() && t.find(MotMonnaie) == std::string::npos)
      t = Trim(t) + " " + MotMonnaie;
    h->setText(QR(t));
    QFont f = h->font();
    f.setBold(c == Donnees.ColonneGrasNM1());
    h->setFont(f);
  }
}

// ---- Grids -----------------------------------------------------------------------------------------------------

bool TFrameOutilsRevGrandLivre::GrilleNActive() const {
  // In a comparison both panels are shown and the flag decides; otherwise the shown panel does. As
  // isVisibleTo ignores the window's own visibility, the answer still holds when LeCode is read
  // after the window has closed.
  if (Donnees.EstComparatif()) return FGrilleActiveN;
  return PanelEcrN->isVisibleTo(this);
}

// Lets one grid at a time hold a selection in a comparison: the other loses its selection and its
// ability to select. The flag is set first because setFocus comes back through eventFilter, which
// would otherwise activate the grid a second time.
void TFrameOutilsRevGrandLivre::ActiverGrille(bool GrilleN) {
  FGrilleActiveN = GrilleN;
  QTableWidget* actif = GrilleN ? DBGridLIGNE_ECRITURE : DBGridEcrNM1;
  QTableWidget* autre = GrilleN ? DBGridEcrNM1 : DBGridLIGNE_ECRITURE;
  const bool focus = autre->hasFocus();
  autre->clearSelection();
  autre->setSelectionMode(QAbstractItemView::NoSelection);
  actif->setSelectionMode(QAbstractItemView::ExtendedSelection);
  if (actif->currentRow() >= 0) actif->selectRow(actif->currentRow());
  if (focus) actif->setFocus();
  ActiverBoutonsRevision();
  MAJBoutonsLignes();
}

// The rows are sorted because Qt does not promise an order. Selecting 5 then 3, or 3 then 5, gives
// the same list {3, 5}, which CalculerTotauxSelection compares with the previous one.
std::vector<int> TFrameOutilsRevGrandLivre::LignesSelectionnees(const QTableWidget& Grille) const {
  std::vector<int> r;
  if (Grille.selectionModel() == nullptr) return r;
  for (const QModelIndex& i : Grille.selectionModel()->selectedRows()) r.push_back(i.row());
  std::sort(r.begin(), r.end());
  return r;
}

// Brings the panels under the header into line with the selection. Two lines or more show the
// totals or the quantities, according to AffichageTableauSuppl; fewer show the quantities of one
// line, if the account has any. The call also keeps the selected line codes and the counts. A
// single click can reach it through several signals, so an unchanged selection takes a short path.
void TFrameOutilsRevGrandLivre::CalculerTotauxSelection(bool GrilleN) {
  QTableWidget& g = GrilleN ? *DBGridLIGNE_ECRITURE : *DBGridEcrNM1;
  if (GrilleN) FListeLeCodeSelect.clear();
  const std::vector<int> selection = LignesSelectionnees(g);
  const int nb = static_cast<int>(selection.size());
  // Below two lines the choice goes back to the balance table, so the next multi-line selection
  // starts with it.
  if (nb < 2) AffichageTableauSuppl = tatsTableauSoldeMultiLigne;
  const bool quantites = QuantitesCompte();
  // The switch between the two tables, for an account with quantities and a multi-line selection.
  ImageBasculeTableau->setVisible(nb >= 2 && quantites);
  ImageBasculeTableau->setToolTip(QString::fromUtf8(AffichageTableauSuppl == tatsTableauQuantite
                                                        ? "Basculer vers l'affichage du tableau de solde multi-ligne"
                                                        : "Basculer vers l'affichage du tableau des quantités"));
  PanelTotalSelDispo = nb > 1;
  PanelTotalSel->setVisible(nb >= 2 && AffichageTableauSuppl == tatsTableauSoldeMultiLigne);
  LabelLignesSel->setVisible(PanelTotalSel->isVisibleTo(this));
  // Tested after the totals panel has been set, since the two panels do not show together.
  PanelDetailQte->setVisible(!PanelTotalSel->isVisibleTo(this) && quantites &&
                             ((nb >= 2 && AffichageTableauSuppl == tatsTableauQuantite) || (nb < 2 && g.rowCount() > 0)));
  PanelCompte->setFixedHeight(PanelTotalSel->isVisibleTo(this) || PanelDetailQte->isVisibleTo(this) ? HauteurMaxCompte
                                                                                                 : HauteurMinCompte);
  // The totals are kept while the same lines stay selected (the count alone would keep them for another set of
  // lines of the same size).
  std::vector<int>& precedente = GrilleN ? FSelectionPrecedenteN : FSelectionPrecedenteNM1;
  const bool inchangee = selection == precedente;
  precedente = selection;
  if (nb < 2 || inchangee) {
    // The list of codes was emptied at the top and is filled again even on this short path. In a
    // grid of one line, that line counts as chosen although it may not be selected.
    if (GrilleN) {
      if (g.rowCount() == 1) FListeLeCodeSelect.push_back(Donnees.LignesN()[0].LE_CODE);
      else
        for (int r : selection) FListeLeCodeSelect.push_back(Donnees.LignesN()[static_cast<size_t>(r)].LE_CODE);
    }
    // Without a selection the current line supplies the quantity detail.
    const int ligne = nb == 1 ? selection[0] : g.currentRow();
    if (nb < 2 && ligne >= 0) AfficherDetailQuantite({ligne}, GrilleN);
    NombreLigneSelectionneN = GrilleN ? nb : NombreLigneSelectionneN;
    NombreLigneSelectionneNM1 = GrilleN ? NombreLigneSelectionneNM1 : nb;
    return;
  }
  AfficherLignesSel(nb);
  Currency debit, credit;
  double qte = 0;
  for (int r : selection) {
    if (GrilleN) {
      const TLigneGLN& l = Donnees.LignesN()[static_cast<size_t>(r)];
      FListeLeCodeSelect.push_back(l.LE_CODE);
      debit = KELFormater::ArrondiMonnetaire(debit + l.LE_DEB_PIV);
      credit = KELFormater::ArrondiMonnetaire(credit + l.LE_CRE_PIV);
      qte += l.LE_QTE;
    } else {
      const TLigneGLNM1& l = Donnees.LignesNM1()[static_cast<size_t>(r)];
      debit = KELFormater::ArrondiMonnetaire(debit + l.HLE_DEB_PIV);
      credit = KELFormater::ArrondiMonnetaire(credit + l.HLE_CRE_PIV);
      qte += l.HLE_QTE;
    }
  }
  FSoldeTotalSel = KELFormater::ArrondiMonnetaire(debit - credit);
  LabelTotalDebit->setText(QR(MontantAvecZero(debit)));
  LabelTotalCredit->setText(QR(MontantAvecZero(credit)));
  LabelTotalSolde->setText(QR(MontantAvecZero(FSoldeTotalSel)));
  LabelTotalQte->setText(QR(TexteQuantite(qte, 0)));
  // The price is the balance without its sign, divided by the quantity. A debit of 100 for 10
  // units and a credit of 40 for -4 units give a balance of 60, a quantity of 6 and a price of 10.
  // A zero quantity gives a zero price and no division.
  const double solde = std::fabs(FSoldeTotalSel.EnDouble());
  LabelTotalPrixUnit->setText(QR(MontantAvecZero(qte == 0 ? Currency() : KELFormater::ArrondiMonnetaire(solde / qte))));
  // The quantity panel is filled even while it is hidden, so that BasculerTableauSuppl can show it
  // without another computation.
  AfficherDetailQuantite(selection, GrilleN);
  NombreLigneSelectionneN = GrilleN ? nb : NombreLigneSelectionneN;
  NombreLigneSelectionneNM1 = GrilleN ? NombreLigneSelectionneNM1 : nb;
}

// The selection has not changed, so the call below only switches the two panels, both filled by
// the last full computation.
void TFrameOutilsRevGrandLivre::BasculerTableauSuppl() {
  AffichageTableauSuppl = AffichageTableauSuppl == tatsTableauQuantite ? tatsTableauSoldeMultiLigne : tatsTableauQuantite;
  CalculerTotauxSelection(GrilleNActive());
}

void TFrameOutilsRevGrandLivre::AfficherDetailQuantite(const std::vector<int>& Lignes, bool GrilleN) {
  // Unit 1 (2): the first unit met is the reference; only its lines add their amount and quantity.
  struct TDetail {
    std::string Unite;
    Currency Montant;
    double Qte = 0;
  } d1, d2;
  for (int r : Lignes) {
    std::string u1, u2;
    double q1 = 0, q2 = 0;
    Currency m;
    if (GrilleN) {
      // A row outside the lines held by Donnees is skipped.
      if (r < 0 || r >= static_cast<int>(Donnees.LignesN().size())) continue;
      const TLigneGLN& l = Donnees.LignesN()[static_cast<size_t>(r)];
      u1 = l.UN_CODE, u2 = l.UN_CODE2, q1 = l.LE_QTE, q2 = l.LE_QTE2;
      m = l.LE_DEB_PIV - l.LE_CRE_PIV;
    } else {
      if (r < 0 || r >= static_cast<int>(Donnees.LignesNM1().size())) continue;
      const TLigneGLNM1& l = Donnees.LignesNM1()[static_cast<size_t>(r)];
      u1 = l.UN_CODE, u2 = l.UN_CODE2, q1 = l.HLE_QTE, q2 = l.HLE_QTE2;
      m = l.HLE_DEB_PIV - l.HLE_CRE_PIV;
    }
    // A line counts by its amount without sign: a debit of 100 and a credit of 40 make 140 here,
    // against a balance of 60 in the totals panel.
    if (m < Currency()) m = -m;
    // The line's full amount goes to both of its units. With 5 KG, 3 L and 2 KG as first units, KG
    // is the reference, its quantity is 7 and the line in L is left out.
    for (auto [d, u, q] : {std::tuple{&d1, u1, q1}, std::tuple{&d2, u2, q2}}) {
      if (u.empty()) continue;
      if (d->Unite.empty()) d->Unite = u;
      if (d->Unite != u) continue;
      d->Montant += m;
      d->Qte += q;
    }
  }
  const auto afficher = [](const TDetail& d, QLabel* Unite, QLabel* Mt, QLabel* Qte, QLabel* Prix) {
    // The unit's label and decimals from UNITE; a unit it does not hold keeps its code, with cents.
    std::string libelle = d.Unite;
    TKELTypeChamp format = ktcMonnetaire;
    // Without a unit no query runs and the four labels are emptied, which also removes the figures
    // of the line shown before.
    if (!d.Unite.empty()) {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT UN_LIB, UN_DEC FROM UNITE WHERE UN_CODE = :UN_CODE", false);
      q->ParamByName("UN_CODE").SetValue(Variant(d.Unite));
      q->Open();
      if (!q->Eof()) {
        libelle = d.Unite + " - " + q->FieldByName("UN_LIB").AsString();
        const std::string dec = Trim(q->FieldByName("UN_DEC").AsString());
        // "0" shows the quantity without cents and "4" with four decimals; another value keeps the
        // amount format.
        format = dec == "0" ? ktcMonnetaireSansCts : dec == "4" ? ktc4Decimales : ktcMonnetaire;
      }
    }
    Unite->setText(QR(libelle));
    Mt->setText(d.Unite.empty() ? QString() : QR(MontantAvecZero(d.Montant)));
    Qte->setText(d.Unite.empty() ? QString() : QR(KELFormater::Nombre(static_cast<long double>(d.Qte), format)));
    // The mean price is the summed amount over the summed quantity, and zero when the quantity is
    // zero: 140 for 7 KG gives 20.
    Prix->setText(d.Unite.empty() ? QString()
                                  : QR(MontantAvecZero(d.Qte == 0 ? Currency()
                                                                  : KELFormater::ArrondiMonnetaire(d.Montant.EnDouble() / d.Qte))));
  };
  afficher(d1, LabelUnite1, LabelMontant1, LabelQte1, LabelPrix1);
  afficher(d2, LabelUnite2, LabelMontant2, LabelQte2, LabelPrix2);
}

void TFrameOutilsRevGrandLivre::AfficherLignesSel(int Nombre) {
  const QString longue = QString("%1 lignes sélectionnées").arg(Nombre);
  const QFontMetrics m(LabelLignesSel->font());
  // The short form is taken when the full text would reach the balances grid: a text of 130 pixels
  // starting at 300 ends at 430, too far for a grid starting at 400. A grid still at position 0 is
  // left out of the test.
  LabelLignesSel->setText(m.horizontalAdvance(longue) + LabelLignesSel->x() >= StringGridSoldes->x() && StringGridSoldes->x() > 0
                              ? QString::fromUtf8("%1 lignes sél.").arg(Nombre)
                              : QString::fromUtf8("%1 lignes sélectionnées").arg(Nombre));
}

void TFrameOutilsRevGrandLivre::ToutSelectionnerGrille() {
  // The N grid is the default. The earlier one is taken when it is active and has the focus, or,
  // by the next line, when N is hidden.
  QTableWidget* g = DBGridEcrNM1->hasFocus() && GrilleNM1Active() ? DBGridEcrNM1 : DBGridLIGNE_ECRITURE;
  if (!g->isVisibleTo(this)) g = g == DBGridLIGNE_ECRITURE ? DBGridEcrNM1 : DBGridLIGNE_ECRITURE;
  const int courant = g->currentRow();
  Progression("Sélection des lignes...", g->rowCount());
  // The selection signals are muted here, and one call computes the totals at the end.
  FChargement = true;
  g->clearSelection();
  g->selectAll();
  // NoUpdate puts the current cell back without reducing the selection to it.
  if (courant >= 0) g->setCurrentCell(courant, std::max(0, g->currentColumn()), QItemSelectionModel::NoUpdate);
  FChargement = false;
  FinProgression();
  CalculerTotauxSelection(g == DBGridLIGNE_ECRITURE);
}

// The title itself holds the sort direction: a click turns > (ascending) into < (descending) and
// back, and a title without a mark gets >. A first click on "Date>" therefore sorts in descending
// order, while one on "Pièce" gives "Pièce >", ascending. Columns that cannot be sorted or are
// hidden leave the order as it is.
void TFrameOutilsRevGrandLivre::TitreNClique(int Identite) {
  if (!TGrandLivreRevision::ColonneTriableN(Identite)) return;
  if (DBGridLIGNE_ECRITURE->isColumnHidden(Identite)) return;
  TriEnCours = Identite;
  bool decroissant = false;
  for (int c = 0; c < NbColonnesN; ++c) {
    if (!TGrandLivreRevision::ColonneTriableN(c)) continue;
    QTableWidgetItem* h = DBGridLIGNE_ECRITURE->horizontalHeaderItem(c);
    std::string t = h->text().toStdString();
    QFont f = h->font();
    if (c == Identite) {
      f.setBold(true);
      // The sorted lettering column shows the short title with its mark, as in "Let. >"; the full
      // title comes back when another column is sorted.
      if (c == colLettrage && t == "Lettrage") t = "Let.";
      if (t.find('>') != std::string::npos) std::replace(t.begin(), t.end(), '>', '<');
      else if (t.find('<') != std::string::npos) std::replace(t.begin(), t.end(), '<', '>');
      else t += " >";
      decroissant = t.find('<') != std::string::npos;
    } else {
      f.setBold(false);
      // The former sort column loses its mark, so the next click on it starts in ascending order
      // again.
      t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch == '<' || ch == '>'; }), t.end());
      t = Trim(t);
      if (c == colLettrage) t = "Lettrage";
    }
    h->setText(QR(t));
    h->setFont(f);
  }
  // Donnees must have the column and the direction before the load, which returns the lines in
  // that order.
  Donnees.TriEnCours = Identite;
  Donnees.TriDecroissantN = decroissant;
  Donnees.ChargerEcrituresN();
  RemplirGrilleN();
  AfficherTroncatures();
  CalculerTotauxSelection(true);
}

void TFrameOutilsRevGrandLivre::TitreNM1Clique(int Identite) {
  if (!TGrandLivreRevision::ColonneTriableNM1(Identite)) return;
  // The line the user is on stays the current one in the new order.
  const auto& avant = Donnees.LignesNM1();
  const int courant = DBGridEcrNM1->currentRow();
  // The code is copied out before the sort, because avant refers to Donnees' own list and not to a
  // copy of it.
  const int32_t hleCode = courant >= 0 && courant < static_cast<int>(avant.size()) ? avant[static_cast<size_t>(courant)].HLE_CODE : 0;
  // False means that nothing was sorted: the grid and its current line stay as they are.
  if (!Donnees.TrierEcrituresAnterieures(Identite)) return;
  TriEnCoursNM1 = Identite;
  RemplirGrilleNM1(false);
  const auto& apres = Donnees.LignesNM1();
  for (size_t r = 0; hleCode != 0 && r < apres.size(); ++r)
    if (apres[r].HLE_CODE == hleCode) {
      DBGridEcrNM1->setCurrentCell(static_cast<int>(r), std::max(0, DBGridEcrNM1->currentColumn()),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      break;
    }
  CalculerTotauxSelection(false);
}

// The label column takes what the other visible columns and a margin of 52 pixels leave, but not
// less than a minimum. On a screen wider than 800 pixels, a viewport of 1000 with 600 taken gives
// 348; a viewport of 700 would leave 48 and gives 250.
void TFrameOutilsRevGrandLivre::DimensionnerLibelles() {
  for (QTableWidget* g : {DBGridLIGNE_ECRITURE, DBGridEcrNM1}) {
    int autres = 0;
    for (int c = 0; c < g->columnCount(); ++c)
      if (c != colLibelle && !g->isColumnHidden(c)) autres += g->columnWidth(c);
    const QScreen* ecran = screen();
    const int minimum = ecran && ecran->geometry().width() > 800 ? 250 : 175;
    g->setColumnWidth(colLibelle, std::max(minimum, g->viewport()->width() - autres - 52));
  }
  // In a comparison the earlier grid copies the label width of N, so that the columns after it
  // line up.
  if (Donnees.EstComparatif()) DBGridEcrNM1->setColumnWidth(colLibelle, DBGridLIGNE_ECRITURE->columnWidth(colLibelle));
}

// ---- Refresh -----------------------------------------------------------------------------------------------------

void TFrameOutilsRevGrandLivre::Rafraichir() {
  // The host's query read again and put back on the account (its first row when the account left it); the
  // frame's own table refreshed; the account reloads as the cursor moves.
  if (FRequeteBalance != nullptr && FRequeteBalance->Active()) {
    // The refresh can move the cursor several times. The events are suspended, and the explicit
    // call below then loads the account once.
    FDataChangeSuspendu = true;
    try {
      KELBdd::RafraichirRequete(*FRequeteBalance, "CPT_CODE");
    } catch (...) {
      FDataChangeSuspendu = false;
      throw;
    }
    FDataChangeSuspendu = false;
    DataSourceBALANCEDataChange();
    return;
  }
  if (Curseur() == TableBALANCE.get() && TableBALANCE->Active()) {
    FDataChangeSuspendu = true;
    TableBALANCE->Refresh();
    FDataChangeSuspendu = false;
  }
  // The frame's own table follows the account it was given, so the account is loaded by its code
  // and not taken from the cursor.
  if (!FCptCode.empty()) ChargerCompte();
}

// The notes are refreshed first, and only while the advanced area is open; then come the account
// with its lines, the COMPTE table if it is open, the due dates, and the note and document marks
// in the header.
void TFrameOutilsRevGrandLivre::MenuItemRafraichirClick() {
  if (CocherAvance()) RafraichirNotes();
  Rafraichir();
  if (TKELTable* t = DataModuleBDDCompta().TableCOMPTE(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
  RafraichirTableEcheance();
  MAJStaticTextNotes();
  MAJImageDocCompte();
}

// The selections go first, since their row numbers belong to lines about to be replaced. The
// result callback is called in revision only, and not in multi-window mode.
void TFrameOutilsRevGrandLivre::RafraichirAffichage(bool RafEcheance) {
  DBGridLIGNE_ECRITURE->clearSelection();
  DBGridEcrNM1->clearSelection();
  if (RafEcheance) RafraichirTableEcheance();
  Rafraichir();
  if (FRevision && !FModeMultiFenetrage && SurChangementResultat) SurChangementResultat(*this);
  // The dossier's management may have changed meanwhile.
  SetAnalytique(GestionAnalytiqueActive());
  SetEcheancier(GestionEcheancesActive());
}

// Does nothing outside multi-window mode or when the host has set no callback.
void TFrameOutilsRevGrandLivre::RafraichirAutresFenetresSiMultiFenetrage() {
  if (FModeMultiFenetrage && SurRafraichirAutreFenetres) SurRafraichirAutreFenetres(*this);
}

// ---- Progress and events -------------------------------------------------------------------------------------------

void TFrameOutilsRevGrandLivre::Progression(const std::string& Texte, int Maximum) {
  LabelProgression->setText(QR(Texte));
  // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy
  // indicator. The load callback also compares its count with this maximum to hide the panel.
  ProgressBar->setMaximum(std::max(1, Maximum));
  ProgressBar->setValue(0);
  PanelProgression->show();
}

void TFrameOutilsRevGrandLivre::FinProgression() { PanelProgression->hide(); }

void TFrameOutilsRevGrandLivre::resizeEvent(QResizeEvent* Event) {
  TFrame::resizeEvent(Event);
  // The balances grid keeps 479 pixels while the left part can have 420; below, the left part keeps 420.
  const int largeur = PanelCompte->width();
  // 479 and a gap of 9 make 488. At a width of 950 the grid has its 479 pixels, at 900 it gets 900
  // - 420 - 9 = 471, and below 429 it shrinks to 0.
  StringGridSoldes->setFixedWidth(largeur - 420 < 488 ? std::max(0, largeur - 420 - 9) : 479);
  if (LabelLignesSel->isVisibleTo(this)) AfficherLignesSel(NombreLigneSelectionneN);
  DimensionnerLibelles();
}

void TFrameOutilsRevGrandLivre::focusInEvent(QFocusEvent* Event) {
  ModeGLActif = true;
  TFrame::focusInEvent(Event);
}

// One filter serves the header pictures, the date fields, the line's information grids and the two
// ledger grids. Returning true consumes the event; false, or the base class's answer, lets the
// control handle it.
bool TFrameOutilsRevGrandLivre::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == ImageBasculeTableau && Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    ExecuterActionFenetre([this] { BasculerTableauSuppl(); });
    return true;
  }
  // The header's note picture, and its count outside company access, open the account's notes.
  if ((Objet == ImageNote || (Objet == LabelNbNoteCompte && !ConnexionCollaborateur().AccesClientComptaEntWeb())) &&
      Event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    ExecuterActionFenetre([this] { MenuItemNoteCompteClick(); });
    return true;
  }
  // The release is shown to FrameCalculClick without being consumed, so the control still receives
  // it.
  if (Event->type() == QEvent::MouseButtonRelease) FrameCalculClick(Objet);
  // The line's analytic and VAT grids: their text column takes what the four others and 36 pixels leave.
  if (Event->type() == QEvent::Resize && (Objet == DBGridAnalytique || Objet == DBGridTVAEncais)) {
    auto* g = static_cast<QTableWidget*>(Objet);
    const int extensible = g == DBGridAnalytique ? 3 : 0;
    int autres = 0;
    for (int i = 0; i < g->columnCount(); ++i)
      if (i != extensible) autres += g->columnWidth(i);
    // A grid 500 pixels wide whose other columns take 380 leaves 500 - 380 - 36 = 84 for the text
    // column, which does not go below the header's minimum section size.
    g->setColumnWidth(extensible, std::max(g->horizontalHeader()->minimumSectionSize(), g->width() - autres - MargeColonnesInfos));
    return false;
  }
  if (Objet == MaskEditDateDebut || Objet == MaskEditDateFin) {
    auto* e = static_cast<QLineEdit*>(Objet);
    // The loss of focus validates the period but is not consumed, as the field still has to handle
    // it.
    if (Event->type() == QEvent::FocusOut && !FChargement) {
      ExecuterActionFenetre([this, e] { ValiderPeriode(e); });
    } else if (Event->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(Event)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        ExecuterActionFenetre([this, e] { ValiderPeriode(e); });
        // Enter is consumed here; passed on, it could press the dialog's default button, which in
        // selection mode is "&Sélection".
        return true;
      }
    }
    return false;
  }
  for (QTableWidget* g : {DBGridLIGNE_ECRITURE, DBGridEcrNM1}) {
    if (Objet != g && Objet != g->viewport()) continue;
    const bool grilleN = g == DBGridLIGNE_ECRITURE;
    // In a comparison the grid is activated before it handles the focus or the mouse press itself.
    // Its selection mode is then already restored, and the same click can select a line.
    if (Event->type() == QEvent::FocusIn && Donnees.EstComparatif() && FGrilleActiveN != grilleN) ActiverGrille(grilleN);
    else if (Event->type() == QEvent::MouseButtonPress && Donnees.EstComparatif() && FGrilleActiveN != grilleN)
      ActiverGrille(grilleN);
    else if (Event->type() == QEvent::KeyRelease) CalculerTotauxSelection(grilleN);
    else if (Event->type() == QEvent::KeyPress && Objet == g) {
      // Space or Enter views the line's entry; in selection mode Enter is the "&Sélection" button's.
      const auto* k = static_cast<QKeyEvent*>(Event);
      const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
      if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Space || (entree && !FSelectionLigne))) {
        ExecuterActionFenetre([this] { BitBtnVisuEcrClick(); });
        return true;
      }
    }
  }
  return TFrame::eventFilter(Objet, Event);
}

}  // namespace kel
