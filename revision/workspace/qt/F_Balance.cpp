// The revision window (see the header).
#include "revision/workspace/qt/F_Balance.h"

#include <QApplication>
#include <QInputDialog>
#include <QWheelEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <filesystem>
#include <utility>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/MajBalance.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "dossier/DossiersSQL.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "revision/annualfile/qt/F_AjoutDocumentCycle.h"
#include "revision/ledger/qt/F_ChoixNoteCltFinal.h"
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"
#include "yearend/framework/qt/F_FiltreCompteNonMouv.h"
#include "yearend/payroll/RecuperationROREvuv.h"
#include "yearend/payroll/qt/F_RecuperationROREvuv.h"
#include "revision/ledger/qt/F_ChoixColonnesRevision.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "revision/workspace/qt/TableauDeBordBalance.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TKELCreerFiches.h"
#include "dossier/U_ControleBalanceGL.h"
#include "entries/windows/RevUX.h"
#include "revision/NotesCompte.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"
#include "revision/workspace/DocumentsCycle.h"
#include "revision/workspace/SynchroDocumentsCycle.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELShell.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {

// Per-user key under which the window reads three values: "EtatBandeauCycle" for the reduced band,
// "Colonnes" for the hidden columns and "ColonnesID" for their order. With another path the
// layouts already saved would no longer be found, and the defaults would apply.
const char* const CleFenetre = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormBalance";

// A line's reviewed or supervised flag: an account whose marks were never written (NULL) is neither. When every line
// of the balance has them NULL the engine types the column as text, which has no integer to give.
bool Drapeau(const TMemTable& Q, const std::string& Champ) {
  // The null test has to stand first: the && stops there, so AsInteger is not asked of a field
  // that has no integer to give.
  const TField& f = Q.FieldByName(Champ);
  return !f.IsNull() && f.AsInteger() != 0;
}

// The reduced strip's caption, written upwards.
class TLabelVertical : public QLabel {
public:
  using QLabel::QLabel;
  // Width and height are swapped because the text is drawn turned by a quarter. A caption 180 wide
  // and 16 high asks for a label 22 wide (16 + 6) and 192 high (180 + 12).
  QSize sizeHint() const override {
    const QSize t = fontMetrics().size(0, text());
    return {t.height() + 6, t.width() + 12};
  }
  // The minimum equals the preferred size, so the layout does not squeeze the strip until the
  // upright caption is cut.
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The origin goes to the bottom left corner, then the axes turn by -90 degrees, so that x runs
    // upwards and y to the right. In those axes the label is height() long and width() high, hence
    // the swapped rectangle of the drawText call.
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
  }
  void mouseReleaseEvent(QMouseEvent* Event) override {
    QLabel::mouseReleaseEvent(Event);
    // The callback is tested before the call because an empty std::function throws when it is
    // called.
    if (Event->button() == Qt::LeftButton && SurClic) SurClic();
  }

public:
  std::function<void()> SurClic;
};
// Data roles of the tree items, except RoleMarque, which is put on the cells of the balance grid.
// RoleCycle holds the cycle's code, "*" standing for every cycle. RoleEtat is -1 on a cycle, -2 on
// a document, and otherwise the code of the assistant to launch. RoleCle holds a document's
// DOC_CODE and is filled on document nodes alone.
constexpr int RoleCycle = Qt::UserRole, RoleEtat = Qt::UserRole + 1, RoleImage = Qt::UserRole + 2,
              RoleMarque = Qt::UserRole + 3, RoleCle = Qt::UserRole + 4;

// A column the query does not have reads as an empty text, like a null one, so callers can ask for
// the suffixed fields without testing that they exist.
std::string Texte(TMemTable& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// Same tolerance as Texte: a missing or null amount counts as zero. The value goes through a
// double on its way to Currency.
Currency Montant(TMemTable& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}

QColor Couleur(const char* Nom) { return CouleurQt(TGestionCouleur::StringToColorVR(Nom)); }
// The light yellow of the variation and percentage columns.
constexpr TColor CouleurVariationsBalance = 8454143;

// The marks computed by DessinerCelluleBalance are shown with the style's standard icons. mcAucune
// leaves the switch and gives a null icon; RepeindreLigne does not set an icon in that case.
QIcon IconeMarque(TMarqueCellule M) {
  QStyle* s = QApplication::style();
  switch (M) {
    case mcIcone306: return s->standardIcon(QStyle::SP_DialogApplyButton);
    case mcIcone304: return s->standardIcon(QStyle::SP_FileIcon);
    case mcIcone379: return s->standardIcon(QStyle::SP_DialogYesButton);
    case mcImage1: return s->standardIcon(QStyle::SP_MessageBoxCritical);
    case mcImage4: return s->standardIcon(QStyle::SP_MessageBoxWarning);
    case mcAucune: break;
  }
  return QIcon();
}

// The accounts of the third parties the doubtful receivables assistant holds a receivable for.
void ChargerComptesCreance(TLstCptCreance& Liste) {
  // The list is emptied first and filled in place, so the method can run again after the doubtful
  // receivables assistant while the ledger frame keeps its pointer to the same object.
  Liste.Vider();
  std::vector<int32_t> tiers;
  {
    // The codes are copied out and the query is released at the end of the block, before the
    // lookups below. CREANCE and TIERS are in two different databases, which is why the accounts
    // are found one third party at a time and not by a join.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIER_CODE FROM CREANCE");
    for (q->First(); !q->Eof(); q->Next()) tiers.push_back(q->FieldByName("TIER_CODE").AsInteger());
  }
  for (const int32_t t : tiers) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT CPT_CODE FROM TIERS WHERE TIER_CODE = %d", t));
    // A third party that has no row in TIERS adds nothing to the list.
    if (!q->Eof()) Liste.Ajouter(q->FieldByName("CPT_CODE").AsString());
  }
}

// The balance row's account and its N figures, as the computed fields take them.
TLigneChampsBalance LigneChampsBalance(TMemTable& Q) {
  // Both balances of N are taken, at the closing date and at the revision date, since the choice
  // between them belongs to the code that uses the row. RepeindreLigne adds the class carry-over
  // to one or the other according to the situation.
  TLigneChampsBalance l;
  l.CptCode = Texte(Q, "CPT_CODE");
  l.CptLib = Texte(Q, "CPT_LIB");
  l.SoldeN = Montant(Q, "BAL_SOLDE_N");
  l.SoldeNRev = Montant(Q, "BAL_SOLDE_N_REV");
  l.DebitN = Montant(Q, "BAL_DEBIT_N");
  l.CreditN = Montant(Q, "BAL_CREDIT_N");
  return l;
}

}  // namespace

// Reads the state the window was left in, from the first row of AVANCEMENT. An empty table gives
// the defaults of the structure, with Ligne unchanged; the columns are looked up by name, so an
// absent one does not make the opening fail.
TAvancementBalance LireAvancement() {
  TAvancementBalance a;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM AVANCEMENT");
  if (q->Eof()) return a;
  // A missing or null number reads as 0, which is also the index of "Tous" in the three account
  // filters.
  const auto entier = [&](const char* Champ) {
    TField* f = q->FindField(Champ);
    return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
  };
  // Some stores keep the flags as texts.
  const auto booleen = [&](const char* Champ) {
    // A real boolean is taken as it is, any other type through its text. " vrai " becomes "VRAI"
    // and counts as true; "0", "N" or an empty text count as false.
    TField* f = q->FindField(Champ);
    if (f == nullptr || f->IsNull()) return false;
    if (f->DataType() == ftBoolean) return f->AsBoolean();
    const std::string v = UpperCase(Trim(f->AsString()));
    return v == "TRUE" || v == "VRAI" || v == "O" || v == "1" || v == "-1";
  };
  // Ligne tells that a state was saved: it depends on the balance date alone. The other columns
  // are read even without that date, and OuvrirRevision uses Ligne to decide on its warning and on
  // the guide's box.
  TField* date = q->FindField("AVA_DATE_BAL");
  a.Ligne = date != nullptr && !date->IsNull();
  a.CptCode = Texte(*q, "CPT_CODE");
  a.CycCode = Trim(Texte(*q, "CYC_CODE"));
  a.Collectif = Trim(Texte(*q, "AVA_COLLECTIF"));
  // Pairs of a member and its column, walked by the loop below. A new saved number needs a pair
  // here and its value in the state that FermerFenetre writes.
  static constexpr std::pair<int32_t TAvancementBalance::*, const char*> entiers[] = {
      {&TAvancementBalance::AvaCptSolde, "AVA_COMBOBOX_SOLDE"},
      {&TAvancementBalance::AvaCptRev, "AVA_COMBOBOX_REV"},
      {&TAvancementBalance::AvaCptSuper, "AVA_COMBOBOX_SUPER"},
      {&TAvancementBalance::AvaGedFiltre, "AVA_GED_FILTRE"}};
  for (const auto& [champ, colonne] : entiers) a.*champ = entier(colonne);
  // A null or missing column overwrites the member with false, whatever its default was. A box
  // that must keep another default on a dossier without saved state has to be protected by Ligne,
  // as the guide's box is at the opening.
  static constexpr std::pair<bool TAvancementBalance::*, const char*> booleens[] = {
      {&TAvancementBalance::AvaCptNonMouv, "AVA_CPT_NON_MOUV"},
      {&TAvancementBalance::AvaTotalisation, "AVA_TOTALISATION"},
      {&TAvancementBalance::AvaMasquerOri, "AVA_MASQUER_ORI"},
      {&TAvancementBalance::AvaComparerFinEx, "AVA_COMPARER_FIN_EX"},
      {&TAvancementBalance::AvaEvitCycNonMouv, "AVA_EVIT_CYC_NON_MOUV"},
      {&TAvancementBalance::AvaAvance, "AVA_AVANCE"},
      {&TAvancementBalance::AvaGrQuest, "AVA_GR_QUEST"},
      {&TAvancementBalance::AvaCptSuspens, "AVA_CPT_SUSPENS"},
      {&TAvancementBalance::AvaLettrage, "AVA_LETTRAGE"},
      {&TAvancementBalance::AvaArreterDateRev, "AVA_ARRETER_DATE_REV"}};
  for (const auto& [champ, colonne] : booleens) a.*champ = booleen(colonne);
  return a;
}

// Gives one letter per grid position from position 4 on, 'O' for shown. Nothing saved gives the
// default set of 17 letters. A shorter saved text is lengthened step by step to the present
// layout, and a length that matches none of the steps is returned as it is.
std::string ColonnesBalanceVisibles(const std::string& Sauvegarde, bool Existe) {
  if (!Existe) return "NOOOONNOONNONNNNO";
  std::string c = Sauvegarde;
  // The steps must stay in this order, since each one gives the length the next one tests: 10, 12,
  // 14, 15, then 17. Ten saved letters end up after "NOOOONN": two "OO" are put in front, then
  // "N", then "NN" goes in after the fifth letter.
  if (c.size() == 10) c = "OO" + c;
  if (c.size() == 12) c = "OO" + c;
  if (c.size() == 14) c = "N" + c;
  if (c.size() == 15) c = c.substr(0, 5) + "NN" + c.substr(5);
  return c;
}

// CreerControles comes first because it creates the ledger frame and the pages that the later
// steps and callbacks use. The constructor reads nothing of the dossier itself: the data are
// loaded by OuvrirRevision at the first display.
TFormBalance::TFormBalance(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormBalance");
  setWindowTitle("Révision");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  CreerControles();
  CreerPanneauNotes();
  CreerPageGuide();
  CreerPageDocuments();
  CreerCommandesBalance();
  // The visa logic has no widgets of its own: it warns through the window and writes through the
  // ledger frame. The lambdas read SuffixeChamp when they are called, so the last argument follows
  // a change of working exercise made after the construction.
  Visas.Avertir = [this](const std::string& T) { Avertir(T); };
  Visas.EcrireRevision = [this](const std::string& Compte, bool Viser) {
    FrameOutilsRevGrandLivre->ReviserCompte(Compte, Viser, !SuffixeChamp.empty());
  };
  Visas.EcrireSupervision = [this](const std::string& Compte, bool Viser) {
    FrameOutilsRevGrandLivre->SuperviserCompte(Compte, Viser, !SuffixeChamp.empty());
  };
  // Handed to SauverAvancement at the closing, for errors met while the state is written.
  InformerErreur = [](const std::string& Message) { TErreurInattendue::EnvoyerInformation(Message); };
  resize(1000, 650);
  ApresCreation();
  DefinirLectureMasquerORI(this, [this]() -> std::optional<bool> {
    // A hidden window gives no answer, which differs from an unticked box. The lambda holds this
    // window's address, so the destructor has to withdraw it.
    if (!isVisible()) return std::nullopt;
    return CheckBoxMasquerORI->isChecked();
  });
}

// The registered reader is withdrawn first because its lambda points to this window.
TFormBalance::~TFormBalance() {
  RetirerLectureMasquerORI(this);
  // The frame is a child widget, deleted by the Qt base class after the window's own members. It
  // would outlive the query, which is one of those members, so its pointer is cleared while both
  // still exist.
  if (FrameOutilsRevGrandLivre != nullptr) FrameOutilsRevGrandLivre->SetRequeteBalance(nullptr);
}

// Called again after the initialisation of the revision and after the dossier's sheet, both of
// which may change the dates or the name shown in these labels.
void TFormBalance::AfficherEntete() {
  const TEnteteRevision entete = EnteteRevision(DateRevision(), DebutExercice(), FinExercice(), NomDossier());
  LabelRevisionAu->setText(QString::fromStdString(entete.RevisionAu));
  LabelExercice->setText(QString::fromStdString(CodeDossierEnCours() + " " + entete.Exercice + entete.NomDossier));
  LabelDateRevision->setText(QString::fromStdString(entete.RevisionAuParentheses));
  LabelPAR_REV_DATE->setText(QString::fromStdString(DateToStr(DateRevision())));
}

// Builds the left band, its reduced strip, the pages, the filters and the popup menus, then makes
// the connections. The filters, tabs and grid are connected at the end, once filled: adding items
// to a combo or tabs to a page control already emits change signals, which would start loading the
// balance before the window is ready.
void TFormBalance::CreerControles() {
  auto* principal = new QHBoxLayout(this);
  // Left band: situation and cycles.
  auto* gauche = new QWidget(this);
  PanelGauche = gauche;
  gauche->setObjectName("PanelGauche");
  auto* g = new QVBoxLayout(gauche);
  // The band's close image reduces it to the strip.
  auto* fermerBandeau = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton), "", gauche);
  fermerBandeau->setObjectName("VirtualImageFermerMenuSituation");
  fermerBandeau->setFlat(true);
  fermerBandeau->setToolTip("Réduire le bandeau");
  g->addWidget(fermerBandeau, 0, Qt::AlignRight);
  connect(fermerBandeau, &QPushButton::clicked, this, [this] { ReduireBandeau(true); });
  auto* situation = new QGroupBox("Arrêter la balance", gauche);
  auto* s = new QVBoxLayout(situation);
  RadioCloture = new QRadioButton("à la date de clôture", situation);
  RadioRevision = new QRadioButton("à la date de révision", situation);
  s->addWidget(RadioCloture);
  s->addWidget(RadioRevision);
  g->addWidget(situation);
  ShapeDateRevision = new QWidget(gauche);
  ShapeDateRevision->setObjectName("ShapeDateRevision");
  ShapeDateRevision->setAutoFillBackground(true);
  auto* date = new QHBoxLayout(ShapeDateRevision);
  date->setContentsMargins(4, 1, 4, 1);
  LabelPAR_REV_DATE = new QLabel(ShapeDateRevision);
  LabelPAR_REV_DATE->setObjectName("LabelPAR_REV_DATE");
  date->addWidget(LabelPAR_REV_DATE, 0, Qt::AlignCenter);
  g->addWidget(ShapeDateRevision);
  ImageSituation = new QLabel(situation);
  ImageSituation->setObjectName("ImageSituation");
  ImageSituation->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
  ImageSituation->setToolTip("Balance arrêtée à la date de révision");
  ImageSituation->hide();
  s->addWidget(ImageSituation);
  auto* resultat = new QHBoxLayout;
  // Simulated entries of the next exercise to compute again.
  ImageEcrSimu = new QLabel(gauche);
  ImageEcrSimu->setObjectName("ImageEcrSimu");
  ImageEcrSimu->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  ImageEcrSimu->setToolTip("L'écriture de simulation sur l'exercice suivant n'est plus à jour.");
  ImageEcrSimu->hide();
  resultat->addWidget(ImageEcrSimu);
  LabelResultat = new QLabel("Bénéfice", gauche);
  LabelMontantResultat = new QLabel(gauche);
  LabelMontantResultat->setObjectName("LabelMontantResultat");
  resultat->addWidget(LabelResultat);
  resultat->addWidget(LabelMontantResultat, 1, Qt::AlignRight);
  g->addLayout(resultat);
  auto* controles = new QHBoxLayout;
  XPBitBtnControleCoherence = new QPushButton("Ctrl cohérence...", gauche);
  XPBitBtnControleCoherence->setObjectName("XPBitBtnControleCoherence");
  XPBitBtnCtrlInventaire = new QPushButton("Ctrl inventaire...", gauche);
  XPBitBtnCtrlInventaire->setObjectName("XPBitBtnCtrlInventaire");
  controles->addWidget(XPBitBtnControleCoherence);
  controles->addWidget(XPBitBtnCtrlInventaire);
  BitBtnInitRevision = new QPushButton("Initialisation...", gauche);
  BitBtnInitRevision->setObjectName("BitBtnInitRevision");
  BitBtnInitRevision->setToolTip("Initialisation de la révision");
  controles->addWidget(BitBtnInitRevision);
  BitBtnRevUX = new QPushButton("Assistants...", gauche);
  BitBtnRevUX->setObjectName("BitBtnRevUX");
  BitBtnRevUX->setToolTip("Assistants de révision");
  controles->addWidget(BitBtnRevUX);
  g->addLayout(controles);
  CheckBoxTotalisation = new QCheckBox("Totalisation par classe", gauche);
  CheckBoxComparerFinExAnt = new QCheckBox("Comparer avec fin d'exercice antérieur", gauche);
  g->addWidget(CheckBoxTotalisation);
  g->addWidget(CheckBoxComparerFinExAnt);
  TreeViewORI = new QTreeWidget(gauche);
  TreeViewORI->setObjectName("TreeViewORI");
  TreeViewORI->setHeaderLabel("Cycles de révision");
  TreeViewORI->setContextMenuPolicy(Qt::CustomContextMenu);
  g->addWidget(TreeViewORI, 1);
  CheckBoxMasquerORI = new QCheckBox("Masquer les DAZ non utilisés", gauche);
  CheckBoxMasquerCycleNonMvt = new QCheckBox("Masquer les cycles sans comptes mouv...", gauche);
  BitBtnListeORIAff = new QPushButton("...", gauche);
  BitBtnListeORIAff->setObjectName("BitBtnListeORIAff");
  BitBtnListeORIAff->setToolTip("Choix des DAZ à afficher systématiquement");
  BitBtnListeORIAff->setAutoDefault(false);
  auto* masquerORI = new QHBoxLayout;
  masquerORI->addWidget(CheckBoxMasquerORI, 1);
  masquerORI->addWidget(BitBtnListeORIAff);
  g->addLayout(masquerORI);
  g->addWidget(CheckBoxMasquerCycleNonMvt);
  principal->addWidget(gauche);
  // The reduced strip: its caption and its image show the band again.
  PanelReduction = new QWidget(this);
  PanelReduction->setObjectName("PanelReduction");
  auto* reduction = new QVBoxLayout(PanelReduction);
  reduction->setContentsMargins(2, 2, 2, 2);
  auto* imageReduction = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_ArrowRight), "", PanelReduction);
  imageReduction->setObjectName("VirtualImageReductionMenu");
  imageReduction->setFlat(true);
  reduction->addWidget(imageReduction);
  auto* libelleReduction = new TLabelVertical("Situation et Cycles de revision", PanelReduction);
  libelleReduction->SurClic = [this] { ReduireBandeau(false); };
  XLabelReductionMenu = libelleReduction;
  XLabelReductionMenu->setObjectName("XLabelReductionMenu");
  XLabelReductionMenu->setCursor(Qt::PointingHandCursor);
  reduction->addWidget(XLabelReductionMenu);
  reduction->addStretch(1);
  PanelReduction->hide();
  principal->addWidget(PanelReduction);
  connect(imageReduction, &QPushButton::clicked, this, [this] { ReduireBandeau(false); });

  auto* droite = new QVBoxLayout;
  KELMenuModuleBalance = new QWidget(this);
  KELMenuModuleBalance->setObjectName("KELMenuModuleBalance");
  auto* entete = new QHBoxLayout(KELMenuModuleBalance);
  entete->setContentsMargins(0, 0, 0, 0);
  LabelRevisionAu = new QLabel(KELMenuModuleBalance);
  LabelRevisionAu->setObjectName("LabelRevision");
  LabelExercice = new QLabel(KELMenuModuleBalance);
  LabelExercice->setObjectName("LabelRS");
  LabelDateRevision = new QLabel(KELMenuModuleBalance);
  LabelDateRevision->setObjectName("LabelDateRevision");
  VirtualImageTableauDeBord = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView), "",
                                              KELMenuModuleBalance);
  VirtualImageTableauDeBord->setObjectName("VirtualImageTableauDeBord");
  VirtualImageTableauDeBord->setFlat(true);
  VirtualImageTableauDeBord->setAutoDefault(false);
  VirtualImageTableauDeBord->setToolTip(QString::fromUtf8("Afficher le tableau de bord de révision"));
  // Hidden until OuvrirRevision has checked the access and the presence of an active account.
  VirtualImageTableauDeBord->hide();
  connect(VirtualImageTableauDeBord, &QPushButton::clicked, this,
          [this] { ExecuterActionFenetre([this] { VirtualImageTableauDeBordClick(); }); });
  entete->addWidget(LabelRevisionAu);
  entete->addWidget(VirtualImageTableauDeBord);
  entete->addStretch(1);
  entete->addWidget(LabelExercice);
  entete->addWidget(LabelDateRevision);
  KELMenuModuleBalance->hide();
  droite->addWidget(KELMenuModuleBalance);
  PageControlRevision = new QTabWidget(this);
  PageControlRevision->setTabPosition(QTabWidget::South);
  PageControl = PageControlRevision;
  TabSheetBalance = new QWidget;
  auto* b = new QVBoxLayout(TabSheetBalance);
  TabControlCollectif = new QTabBar(TabSheetBalance);
  TabControlCollectif->setObjectName("TabControlCollectif");
  TabControlSousCollectif = new QTabBar(TabSheetBalance);
  TabControlSousCollectif->setObjectName("TabControlSousCollectif");
  b->addWidget(TabControlCollectif);
  b->addWidget(TabControlSousCollectif);
  // The col constants are the logical numbers of these columns. ChargerOrdreColonnes moves
  // sections visually, which leaves the logical numbers as they are, so the code can go on
  // addressing cells and headers by these constants whatever order the user chose.
  DBGridBALANCE = new QTableWidget(0, NbColonnes, TabSheetBalance);
  DBGridBALANCE->setObjectName("DBGridBALANCE");
  // The narrow columns (cycle, marks, notes) come down to 18 wide, below the style's own minimum.
  DBGridBALANCE->horizontalHeader()->setMinimumSectionSize(18);
  DBGridBALANCE->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridBALANCE->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridBALANCE->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGridBALANCE->setContextMenuPolicy(Qt::CustomContextMenu);
  // The captions must follow the order of the col constants, since the header items are later
  // fetched by those numbers to rename, sort and widen the columns.
  DBGridBALANCE->setHorizontalHeaderLabels(
      {"Cyc", "N° de compte>", "Intitulé", "Nt", "Nt-", "G.", "Rv", "Collab.", "Superv.", "Débit N", "Crédit N",
       "Solde N", "Solde N-1", "Variation N/N-1", "% var. N/N-1", "Solde N-2", "Variation N-1/N-2", "% var. N-1/N-2",
       "Variation N/N-2", "% var. N/N-2", "Solde N+1"});
  DBGridBALANCE->verticalHeader()->hide();
  // The widths a sort taken off a column gives back: the cycle, the marks and notes, the amounts.
  DBGridBALANCE->setColumnWidth(colCyc, 22);
  for (int c : {colNt, colNtMoins, colRv}) DBGridBALANCE->setColumnWidth(c, 18);
  for (int c : {colDebitN, colCreditN, colSoldeN, colSoldeNP1}) DBGridBALANCE->setColumnWidth(c, 88);
  // The notes column's legend.
  DBGridBALANCE->horizontalHeaderItem(colNt)->setToolTip(
      QString::fromUtf8("Légende colonne \"Nt\" :\r\n  - Coche bleu : note sur le compte\r\n  - Coche rouge : note en suspens non "
                        "réglé sur le compte\r\n  - Coche jaune : note de tiers sur le compte"));
  b->addWidget(DBGridBALANCE, 1);
  TabControlAppelNote = new QTabBar(TabSheetBalance);
  TabControlAppelNote->setObjectName("TabControlAppelNote");
  TabControlAppelNote->setShape(QTabBar::RoundedSouth);
  b->addWidget(TabControlAppelNote);
  PanelChargement = new QWidget(TabSheetBalance);
  PanelChargement->setObjectName("PanelChargement");
  auto* chargement = new QHBoxLayout(PanelChargement);
  chargement->addWidget(new QLabel("Chargement des comptes ...", PanelChargement));
  ProgressBarChargement = new QProgressBar(PanelChargement);
  // Two steps are enough for this bar: ChangementFiltre sets it to 1 before the query is read and
  // to 2 when the reading ends.
  ProgressBarChargement->setMaximum(2);
  chargement->addWidget(ProgressBarChargement, 1);
  PanelChargement->hide();
  b->addWidget(PanelChargement);
  LabelInfoCycleValide = new QLabel(TabSheetBalance);
  LabelInfoCycleSurvalide = new QLabel(TabSheetBalance);
  b->addWidget(LabelInfoCycleValide);
  b->addWidget(LabelInfoCycleSurvalide);
  auto* barres = new QHBoxLayout;
  // The two parameters are references to member pointers, so the helper fills the members
  // themselves. It puts both bars in one row, a bar followed by its percentage.
  const auto barre = [&](QProgressBar*& Barre, QLabel*& Pct) {
    Barre = new QProgressBar(TabSheetBalance);
    Barre->setTextVisible(true);
    Pct = new QLabel(TabSheetBalance);
    barres->addWidget(Barre, 1);
    barres->addWidget(Pct);
  };
  barre(ProgressBarRevises, LabelPctRevises);
  barre(ProgressBarSupervises, LabelPctSupervises);
  b->addLayout(barres);
  PanelTotauxSelection = new QWidget(TabSheetBalance);
  auto* totaux = new QHBoxLayout(PanelTotauxSelection);
  LabelNbCptSel = new QLabel(PanelTotauxSelection);
  totaux->addWidget(LabelNbCptSel);
  // The labels follow the five totals of AfficherTotauxSelection: debit N, credit N, balance N,
  // balance N-1, balance N-2. The first three share one caption, which gives captions at k = 0, 3
  // and 4.
  for (size_t k = 0; k < LabelsTotauxSelection.size(); ++k) {
    // The caption of N before its debit, of N-1 and N-2 before their balances.
    const int libelle = k == 0 ? 0 : k == 3 ? 1 : k == 4 ? 2 : -1;
    if (libelle >= 0) {
      LabelsLibTotauxSelection[libelle] = new QLabel(PanelTotauxSelection);
      totaux->addWidget(LabelsLibTotauxSelection[libelle]);
    }
    LabelsTotauxSelection[k] = new QLabel(PanelTotauxSelection);
    totaux->addWidget(LabelsTotauxSelection[k]);
  }
  PanelTotauxSelection->hide();
  b->addWidget(PanelTotauxSelection);
  PageControlRevision->addTab(TabSheetBalance, "Mode balance");
  TabSheetGrandLivre = new QWidget;
  auto* gl = new QVBoxLayout(TabSheetGrandLivre);
  gl->setContentsMargins(0, 0, 0, 0);
  FrameOutilsRevGrandLivre = new TFrameOutilsRevGrandLivre(TabSheetGrandLivre);
  gl->addWidget(FrameOutilsRevGrandLivre);
  PageControlRevision->addTab(TabSheetGrandLivre, "Mode grand-livre");
  TabSheetGuideRev = new QWidget;
  PageControlRevision->addTab(TabSheetGuideRev, "Guide de révision");
  droite->addWidget(PageControlRevision, 1);

  auto* bas = new QHBoxLayout;
  LabelAvertissement = new QLabel(this);
  auto* groupeComptes = new QGroupBox("Comptes", this);
  GroupBoxComptes = groupeComptes;
  auto* comptes = new QHBoxLayout(groupeComptes);
  // The order of the three choices carries meaning: ChangementFiltre casts the index to
  // TChoixFiltreCompte, AVANCEMENT stores it, and the assistants are told that reviewed accounts
  // are avoided when the index is 1. Moving an item would change how saved states are read.
  const auto combo = [&](const char* Titre) {
    auto* c = new QComboBox(groupeComptes);
    c->addItems({"Tous", "Eviter", "Uniquement"});
    comptes->addWidget(new QLabel(Titre, groupeComptes));
    comptes->addWidget(c);
    return c;
  };
  ComboBoxCptSoldes = combo("Comptes soldés");
  ComboBoxCptRevises = combo("Comptes révisés");
  ComboBoxCptSupervises = combo("Cpt. supervisés");
  CheckBoxCompteNonMouv = new QCheckBox("Eviter comptes non mouv...", groupeComptes);
  comptes->addWidget(CheckBoxCompteNonMouv);
  XPBitBtnChoixAnneesNonMouv = new QPushButton("...", groupeComptes);
  XPBitBtnChoixAnneesNonMouv->setObjectName("XPBitBtnChoixAnneesNonMouv");
  comptes->addWidget(XPBitBtnChoixAnneesNonMouv);
  CheckBoxComptePtSuspens = new QCheckBox("Uniquement point en suspens...", groupeComptes);
  CheckBoxComptePtSuspens->setObjectName("CheckBoxComptePtSuspens");
  comptes->addWidget(CheckBoxComptePtSuspens);
  bas->addWidget(groupeComptes);
  auto* groupePositionnement = new QGroupBox("Positionnement", this);
  GroupBoxPositionnement = groupePositionnement;
  auto* positionnement = new QHBoxLayout(groupePositionnement);
  EditRacine = new QLineEdit(groupePositionnement);
  EditRacine->setObjectName("EditRacine");
  positionnement->addWidget(EditRacine);
  BitBtnPrecedent = new QPushButton("<", groupePositionnement);
  BitBtnPrecedent->setToolTip("Résultat précédent");
  BitBtnSuivant = new QPushButton(">", groupePositionnement);
  BitBtnSuivant->setToolTip("Résultat suivant");
  // Both arrows stay off until a search has given results; AfficherResultatRecherche then turns
  // them on by the position in the results.
  BitBtnPrecedent->setEnabled(false);
  BitBtnSuivant->setEnabled(false);
  StaticTextRecherche = new QLabel(groupePositionnement);
  positionnement->addWidget(BitBtnPrecedent);
  positionnement->addWidget(BitBtnSuivant);
  positionnement->addWidget(StaticTextRecherche);
  // The label search's bar, shown while it reads the accounts.
  PanelProgressBar = new QWidget(groupePositionnement);
  auto* recherche = new QHBoxLayout(PanelProgressBar);
  recherche->setContentsMargins(0, 0, 0, 0);
  ProgressBarRecherche = new QProgressBar(PanelProgressBar);
  recherche->addWidget(ProgressBarRecherche);
  PanelProgressBar->hide();
  positionnement->addWidget(PanelProgressBar);
  bas->addWidget(groupePositionnement);
  bas->addStretch(1);
  BitBtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(BitBtnFermer);
  droite->addLayout(bas);
  principal->addLayout(droite, 1);

  PopupMenuBalance = new QMenu(this);
  MenuItemBasculerVisa = PopupMenuBalance->addAction("Basculer visa de révision (R ou Maj+R)");
  MenuItemSuperviser = PopupMenuBalance->addAction("Basculer visa de supervision (S ou Maj+S)");
  MenuItemRafraichir = PopupMenuBalance->addAction("Rafraîchir");
  MenuItemChoixDesColonnes = PopupMenuBalance->addAction("Choix des colonnes...");
  MenuItemEditionNoteClientFinal = PopupMenuBalance->addAction("Edition des notes client...");
  TimerRecherche = new QTimer(this);
  // Restarted at each change of the search text, this single-shot timer runs the search half a
  // second after the last key and not once per letter.
  TimerRecherche->setInterval(500);
  TimerRecherche->setSingleShot(true);
  TimerScroll = new QTimer(this);
  // Restarted at each step of the wheel, so the notes are reloaded a quarter of a second after the
  // wheel stops.
  TimerScroll->setInterval(250);
  TimerScroll->setSingleShot(true);
  PopupMenuORI = new QMenu(this);

  // The ledger frame in revision mode, the balance query handed when its page shows.
  FrameOutilsRevGrandLivre->SetRevision(true);
  FrameOutilsRevGrandLivre->SetAffCocheAvance(false);
  // Its events: a visa, a transfer that empties the balance brings the balance page back; the result follows
  // a refresh; the cycles' captions follow the visas and the notes.
  FrameOutilsRevGrandLivre->SurReviserEvnt = [this](TFrameOutilsRevGrandLivre&) {
    AfficherPageBalanceSiVide();
    RafraichirNoeudsCycles();
  };
  FrameOutilsRevGrandLivre->SurSuperviserEvnt = [this](TFrameOutilsRevGrandLivre&) {
    AfficherPageBalanceSiVide();
    RafraichirNoeudsCycles();
  };
  FrameOutilsRevGrandLivre->SurTrfImputation = [this](TFrameOutilsRevGrandLivre&) { AfficherPageBalanceSiVide(); };
  FrameOutilsRevGrandLivre->SurAppelNote = [this](TFrameOutilsRevGrandLivre&) { RafraichirNoeudsCycles(); };
  FrameOutilsRevGrandLivre->SurChangementResultat = [this](TFrameOutilsRevGrandLivre&) { RafraichirSituation(); };
  FrameOutilsRevGrandLivre->SurMajVisaCycle = [this](TFrameOutilsRevGrandLivre&) { RafraichirNoeudsCycles(); };

  // Leaving by reject() leads to done(), where FermerFenetre saves the state and closes the
  // dependent windows. Hiding the window in another way would skip that.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  // From the menu the visa is toggled: with Clavier false the second argument is ignored and the
  // line's present state decides.
  connect(MenuItemBasculerVisa, &QAction::triggered, this, [this] { BasculerVisaRevision(false, false); });
  connect(MenuItemSuperviser, &QAction::triggered, this, [this] { BasculerVisaSupervision(false, false); });
  connect(DBGridBALANCE, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    // The rights are looked at again each time the menu opens, so the supervision command is shown
    // by the current values of Visas.
    MenuItemSuperviser->setVisible(Visas.AutoriserRSUP && !Visas.AccesEntreprise);
    PopupMenuBalance->popup(DBGridBALANCE->viewport()->mapToGlobal(P));
  });
  connect(DBGridBALANCE, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int, int) {
    // FRemplissage is on while the grid is being filled or positioned by code. Without this test
    // the cell changes made then would move the query in the middle of a walk over its records.
    if (FRemplissage || !QueryBALANCE || !QueryBALANCE->Active() || Ligne < 0) return;
    // Grid rows count from 0 and records from 1: row 11 is record 12. The comparison avoids moving
    // a query that is already in place.
    if (QueryBALANCE->RecNo() != Ligne + 1) QueryBALANCE->SetRecNo(Ligne + 1);
  });
  // A click on the first cell of a class or sub-class total folds or unfolds it.
  connect(DBGridBALANCE, &QTableWidget::cellClicked, this, [this](int, int Colonne) {
    // A click while the notes wait for the wheel or an arrow: they follow the line clicked at once.
    if (AppuiFleche) {
      AppuiFleche = false;
      ApresDeplacementNotes();
    }
    // Mode 3 toggles the fold. ReplierTotal does nothing on a line that is not a total, so no test
    // is needed here.
    if (Colonne == colCyc) ReplierTotal(3);
    AfficherTotauxSelection();
  });
  // Each filter passes its own identity: AppliquerFiltreCompte needs to know which control changed
  // in order to find the line to stay on, and whether the query must be read again.
  connect(ComboBoxCptSoldes, &QComboBox::currentIndexChanged, this, [this] { AppliquerFiltreCompte(cfSoldes); });
  connect(ComboBoxCptRevises, &QComboBox::currentIndexChanged, this, [this] { AppliquerFiltreCompte(cfRevises); });
  connect(ComboBoxCptSupervises, &QComboBox::currentIndexChanged, this, [this] { AppliquerFiltreCompte(cfSupervises); });
  connect(CheckBoxCompteNonMouv, &QCheckBox::toggled, this, [this] { AppliquerFiltreCompte(cfNonMouv); });
  connect(CheckBoxComptePtSuspens, &QCheckBox::toggled, this, [this] { AppliquerFiltreCompte(cfPtSuspens); });
  // One connection is enough for the pair: the two buttons exclude each other, so any change of
  // situation toggles this one. Connecting both would load the balance twice.
  connect(RadioRevision, &QRadioButton::toggled, this, [this] { RadioGroupSituationClick(); });
  connect(XPBitBtnControleCoherence, &QPushButton::clicked, this, [this] { XPBitBtnControleCoherenceClick(); });
  connect(XPBitBtnCtrlInventaire, &QPushButton::clicked, this, [this] { XPBitBtnCtrlInventaireClick(); });
  connect(BitBtnInitRevision, &QPushButton::clicked, this, [this] { BitBtnInitRevisionClick(); });
  connect(BitBtnRevUX, &QPushButton::clicked, this, [this] { BitBtnRevUXClick(); });
  // A recipient's tab opens its note whether it is chosen by the mouse or the keyboard; a click on the tab already
  // chosen opens it again.
  connect(TabControlAppelNote, &QTabBar::tabBarClicked, this, [this](int I) {
    if (I == TabControlAppelNote->currentIndex()) TabControlAppelNoteChange(I);
  });
  connect(TabControlAppelNote, &QTabBar::currentChanged, this, [this](int I) { TabControlAppelNoteChange(I); });
  LabelExercice->installEventFilter(this);
  LabelExercice->setCursor(Qt::PointingHandCursor);
  connect(MenuItemEditionNoteClientFinal, &QAction::triggered, this, [this] { MenuItemEditionNoteClientFinalClick(); });
  connect(PopupMenuBalance, &QMenu::aboutToShow, this, [this] { PopupMenuBalancePopup(); });
  connect(CheckBoxTotalisation, &QCheckBox::toggled, this, [this] { CheckBoxTotalisationClick(); });
  connect(CheckBoxComparerFinExAnt, &QCheckBox::toggled, this, [this] {
    // The frame holds its own copy of this option; it is updated before the reload so that both
    // pages compute with the same comparison.
    FrameOutilsRevGrandLivre->ComparerFinExAnt = CheckBoxComparerFinExAnt->isChecked();
    RadioGroupSituationClick();
  });
  connect(DBGridBALANCE->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int C) { DBGridBALANCETitleClick(C); });
  connect(TabControlCollectif, &QTabBar::currentChanged, this, [this](int I) {
    // Tabs are also changed by code, when they are rebuilt or selected by SelectionnerCollectif,
    // and the flag then keeps this handler out. The index is negative when the last tab goes.
    if (FRemplissageOnglets || I < 0) return;
    ChangerOngletCollectif(TabControlCollectif->tabText(I).toStdString());
  });
  connect(TabControlSousCollectif, &QTabBar::currentChanged, this, [this](int I) {
    if (FRemplissageOnglets || I < 0) return;
    // The sub-tabs stay as they are when one of them is chosen; the balance alone follows.
    SelectionnerCollectif(TabControlSousCollectif->tabText(I).toStdString(), true, false);
  });
  connect(EditRacine, &QLineEdit::textChanged, this, [this] { EditRacineChange(); });
  connect(XPBitBtnChoixAnneesNonMouv, &QPushButton::clicked, this, [this] { XPBitBtnChoixAnneesNonMouvClick(); });
  connect(TimerRecherche, &QTimer::timeout, this, [this] { TimerRechercheTimer(); });
  connect(TimerScroll, &QTimer::timeout, this, [this] { TimerScrollTimer(); });
  // The neighbour of the current result is asked for without testing the bounds here, since the
  // button is enabled by PrecedentActif alone.
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { AfficherResultatRecherche(Recherche.FIdxRecherche - 1); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { AfficherResultatRecherche(Recherche.FIdxRecherche + 1); });
  connect(MenuItemRafraichir, &QAction::triggered, this, [this] { MenuItemRafraichirClick(); });
  connect(MenuItemChoixDesColonnes, &QAction::triggered, this, [this] { MenuItemChoixDesColonnesClick(); });
  // ConstruireArbre goes back to the first node. The balance is reloaded when another cycle was
  // selected before, as its accounts change then; from "Tous" the same lines remain.
  connect(CheckBoxMasquerORI, &QCheckBox::toggled, this, [this] { ConstruireArbre(CycleSelectionne() != "*"); });
  connect(BitBtnListeORIAff, &QPushButton::clicked, this, [this] { BitBtnListeORIAffClick(); });
  // This box keeps the selected cycle when it is still listed, unlike the one above, which returns
  // to the first node.
  connect(CheckBoxMasquerCycleNonMvt, &QCheckBox::toggled, this, [this] { ReconstruireArbreCycles(); });
  connect(TreeViewORI, &QTreeWidget::currentItemChanged, this, [this] { ArbreChange(); });
  connect(TreeViewORI, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* N) { OuvrirNoeud(N); });
  connect(TreeViewORI, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    // The menu is filled again before each opening, as its entries depend on the node, the cycle,
    // the rights and the dates.
    PreparerMenuORI();
    PopupMenuORI->popup(TreeViewORI->viewport()->mapToGlobal(P));
  });
  connect(PageControlRevision, &QTabWidget::currentChanged, this, [this](int I) { SurChangementPage(I); });
  // The grid receives the keys, but the wheel goes to its viewport, so both need the filter.
  DBGridBALANCE->installEventFilter(this);
  DBGridBALANCE->viewport()->installEventFilter(this);
  TreeViewORI->installEventFilter(this);
  EditRacine->installEventFilter(this);
}

// ---- Opening -------------------------------------------------------------------------------------------------------

void TFormBalance::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Docked in the main window: its header, and the main window's own ways out instead of "&Fermer".
  KELMenuModuleBalance->setVisible(FenetreAncree());
  BitBtnFermer->setVisible(!FenetreAncree());
  // The window can be shown several times, for instance when it is docked or brought back. The
  // header and the close button are adjusted at each display, the loading is done once.
  if (FOuvert) return;
  // Set before the wait window runs: a further show event arriving during the loading would
  // otherwise start a second one.
  FOuvert = true;
  TAttente attente("AttenteOuverture");
  attente.SetTexte("Initialisation de la révision...");
  attente.SurTraitement = [this](TAttente*) { OuvrirRevision(); };
  try {
    attente.Executer();
  } catch (...) {
    // The failing step was reported by the wait window; the window stays as far as it got.
  }
}

// Loads the window in a fixed order: suffix, rights and counters, then the saved state put into
// the controls with their signals blocked, the tree, the columns and the cycle, the tabs and
// markers, and last the balance itself. The later steps read what the earlier ones set, so moving
// one means checking what ChangementFiltre and RepeindreLigne take from it.
void TFormBalance::OuvrirRevision() {
  TFrameOutilsRevGrandLivre& f = *FrameOutilsRevGrandLivre;
  f.SetEcrSimuExist(false);
  // While this is on, ChangementFiltre, AppliquerFiltreCompte, RadioGroupSituationClick,
  // ConstruireOngletsCollectifs and the activation handlers return at once. The structure below
  // turns it off again even when a step throws, without which the window would stay deaf to its
  // own controls.
  Chargement = true;
  ColorerDateRevision();
  struct TFinChargement {
    bool& Drapeau;
    ~TFinChargement() { Drapeau = false; }
  } finChargement{Chargement};
  // The suffix picks the working exercise's fields in the whole window: "REVISE" becomes
  // "REVISE_NP1" once the revision date is past the end of the exercise. Visas keeps a copy, which
  // must be changed together with it.
  SuffixeChamp = RevisionApresFinExercice() ? "_NP1" : "";
  Visas.Suffixe = SuffixeChamp;
  Visas.AutoriserRSUP = AutoriserFonction("RSUP");
  Visas.AccesEntreprise = ConnexionCollaborateur().AccesClientComptaEntWeb();
  // The company's own access has no notes of recipients.
  TabControlAppelNote->setVisible(!Visas.AccesEntreprise);
  // The guide page with the right "RGUI"; the documents page with the store and outside client access; the
  // annual-file button with "REDA".
  PageControlRevision->setTabVisible(PageControlRevision->indexOf(TabSheetGuideRev), AutoriserFonction("RGUI"));
  PageControlRevision->setTabVisible(PageControlRevision->indexOf(TabSheetGed),
                                     BoutonGED->GedAutorisee() && !DataModuleBDDCommun().ModeAccesClient());
  // The account's documents of the store with the store's permission alone.
  MenuItemDocSurLeCompte->setVisible(BoutonGED->GedAutorisee());
  // The right is kept apart from the button's state: the button starts disabled and is enabled
  // later according to the documents page.
  BtnAjoutDA_Autorise = AutoriserFonction("REDA");
  XPBitBtnAjoutDA->setEnabled(false);
  // Needed before the tree, whose captions come from these counters, and before ChangementFiltre,
  // which returns while they are not loaded.
  Visas.Compteurs.Charger();
  ExerciceNm1Existe = DebutExerciceNMoins(1) > 0;
  try {
    // Tells ClauseOrdreTri how to write the sort of the balance query. A lookup that fails counts
    // as a local dossier and does not stop the opening.
    FServeur = DossierExisteSurServeur(std::string());
  } catch (const EGestion&) {
    FServeur = false;
  }
  std::string titre = "Révision - " + RepertoireDossierEnCours() + " " + NomDossier() + " - Exercice du " +
                      DateToStr(DebutExercice()) + " au " + DateToStr(FinExercice());
  if (!DossierNonExprimeEnEuro()) titre += " (dossier exprimé en " + LibelleMonnaie(MonnaieDossier()) + ")";
  setWindowTitle(QString::fromStdString(titre));
  // The entry input and the coherence control by the collaborator's rights.
  MenuItemSaisieEcritures->setEnabled(AutoriserFonction("CSAI"));
  XPBitBtnControleCoherence->setVisible(AutoriserFonction("RCTH"));

  // The band is reduced for the exact text "True"; a value not yet written shows it in full.
  ReduireBandeau(KELRegistre::Lire(HKEY_CURRENT_USER, CleFenetre, "EtatBandeauCycle") == "True");
  FRouvrirDossier = false;
  Avancement = LireAvancement();
  // Without a saved state the user has not chosen the situation, so the use of the revision date
  // is announced.
  if (!Avancement.Ligne && EstSituationIntermediaire())
    KelMessageDlg::Afficher("Avertissement : les soldes sont présentés à la date de révision !", mtWarning, mbOKSeul);
  {
    // The saved state is put back without running the handlers, each of which would reload the
    // balance. The blockers last until the end of this block, and one forced ChangementFiltre
    // further down takes all the choices together.
    const QSignalBlocker b1(ComboBoxCptSoldes), b2(ComboBoxCptRevises), b3(ComboBoxCptSupervises),
        b4(CheckBoxTotalisation), b5(CheckBoxMasquerORI), b6(CheckBoxComparerFinExAnt), b7(CheckBoxMasquerCycleNonMvt),
        b8(RadioRevision), b9(RadioCloture);
    // A saved index outside 0 to 2 falls back to 0, "Tous": 5 or -1 both give 0. It protects the
    // combos and the access to RadiosGED below.
    const auto item = [](int32_t I) { return I >= 0 && I <= 2 ? I : 0; };
    ComboBoxCptSoldes->setCurrentIndex(item(Avancement.AvaCptSolde));
    ComboBoxCptRevises->setCurrentIndex(item(Avancement.AvaCptRev));
    ComboBoxCptSupervises->setCurrentIndex(item(Avancement.AvaCptSuper));
    for (QRadioButton* r : RadiosGED) {
      const QSignalBlocker b(r);
      r->setChecked(r == RadiosGED[static_cast<size_t>(item(Avancement.AvaGedFiltre))]);
    }
    CheckBoxTotalisation->setChecked(Avancement.AvaTotalisation);
    // The guide's box as the last closing left it; ticked on a dossier never opened here.
    if (Avancement.Ligne) CheckBoxEviterQuestion->setChecked(Avancement.AvaGrQuest);
    // In the company's own access the box is hidden, so it is also cleared: otherwise the tree
    // would hide nodes with no way to show them again.
    CheckBoxMasquerORI->setChecked(Avancement.AvaMasquerOri && !Visas.AccesEntreprise);
    CheckBoxMasquerORI->setVisible(!Visas.AccesEntreprise);
    BitBtnListeORIAff->setVisible(!Visas.AccesEntreprise);
    CheckBoxComparerFinExAnt->setChecked(Avancement.AvaComparerFinEx);
    CheckBoxMasquerCycleNonMvt->setChecked(Avancement.AvaEvitCycNonMouv);
    (EstSituationIntermediaire() ? RadioRevision : RadioCloture)->setChecked(true);
    const QSignalBlocker b10(CheckBoxCompteNonMouv), b11(CheckBoxComptePtSuspens);
    CheckBoxCompteNonMouv->setChecked(Avancement.AvaCptNonMouv);
    CheckBoxComptePtSuspens->setChecked(Avancement.AvaCptSuspens);
  }
  // Read before the balance because the record filter needs these years to decide whether an
  // account has moved.
  AnneesNonMouv = LireAnneesNonMouvement();
  CheckBoxCompteNonMouv->setToolTip(QString::fromStdString(IndiceComptesNonMouv(AnneesNonMouv)));
  // Kept in the member until the tabs exist: ConstruireOngletsCollectifs then selects the tab of
  // this name.
  CollectifEnCours = Avancement.Collectif.empty() ? std::string(OngletTous) : Avancement.Collectif;
  AfficherEntete();
  // The firm's cycle documents brought into the dossier before the tree shows them.
  if (const std::vector<std::string> lignes = SynchroniserDocumentsCycle(); !lignes.empty()) {
    TFormIntErreurs erreurs;
    erreurs.Caption = "Synchronisation des documents de cycle";
    erreurs.BoutonContinuer = false;
    for (const std::string& l : lignes) erreurs.Liste().Ajouter(l);
    erreurs.AfficherModal();
  }
  ReconstruireArbreCycles();
  ChargerDestinatairesNotes();
  ChargerOngletsDestinataires();

  // The saved order first, then one letter per grid position from position 4 on ("Nt" and the columns before it
  // never move and are never hidden).
  ChargerOrdreColonnes();
  const std::string sauve = KELRegistre::Lire(HKEY_CURRENT_USER, CleFenetre, "Colonnes");
  ColonnesAppliquees = ColonnesBalanceVisibles(sauve, !sauve.empty());
  // The letters are tied to positions on the screen and not to columns, so the saved order has to
  // be applied before them. Letter 0 belongs to position 4, and logicalIndex finds the column
  // standing there.
  const QHeaderView* entete = DBGridBALANCE->horizontalHeader();
  for (size_t i = 0; i < ColonnesAppliquees.size() && i + 4 < NbColonnes; ++i)
    DBGridBALANCE->setColumnHidden(entete->logicalIndex(static_cast<int>(i + 4)), ColonnesAppliquees[i] != 'O');
  // Done after the saved letters, which might have shown these two columns.
  if (Visas.AccesEntreprise) {
    DBGridBALANCE->setColumnHidden(colCollab, true);
    DBGridBALANCE->setColumnHidden(colSuperv, true);
  }
  // The documents column only with the document store allowed.
  if (!DBGridBALANCE->isColumnHidden(colGED) && !GEDAutorisee()) DBGridBALANCE->setColumnHidden(colGED, true);
  MenuItemSuperviser->setVisible(Visas.AutoriserRSUP && !Visas.AccesEntreprise);

  // The saved cycle, "Tous" when it is gone.
  SelectionnerCycle(Avancement.CycCode.empty() ? "*" : Avancement.CycCode);
  f.ComparerFinExAnt = CheckBoxComparerFinExAnt->isChecked();
  // The ledger receives the query when its page is entered, not before.
  f.SetRequeteBalance(nullptr);
  // The list is created when the application provides the assistants; elsewhere the pointer stays
  // null and ChampsCalcules treats no account as a receivable. The window owns the list and the
  // frame borrows its address.
  if (AppliEnCours().count(aORI) > 0) {
    LstCptCreance = std::make_unique<TLstCptCreance>();
    ChargerComptesCreance(*LstCptCreance);
    f.LstCptCreance = LstCptCreance.get();
  }
  // Turned off by hand before the end of the method, since the tabs and the balance loaded from
  // here on refuse to work while it is on.
  Chargement = false;
  ComptesCollectifs = ChargerComptesCollectifs();
  ConstruireOngletsCollectifs();
  {
    // Comparing with the previous year-end makes sense in certain situations only, as
    // ComparerFinExAntVisible decides. The box is hidden and cleared otherwise, with its signal
    // blocked so that its handler does not load the balance here; the frame's copy is then set by
    // hand.
    const QSignalBlocker b(CheckBoxComparerFinExAnt);
    const bool visible = ComparerFinExAntVisible(RadioRevision->isChecked(), ExerciceNm1Existe, DateRevision(), FinExercice());
    CheckBoxComparerFinExAnt->setVisible(visible);
    if (!visible) CheckBoxComparerFinExAnt->setChecked(false);
    f.ComparerFinExAnt = CheckBoxComparerFinExAnt->isChecked();
  }
  ChargerNotesNM1();
  // The markers are read before the balance because RepeindreLigne draws the cells from them.
  ChargerDocumentsComptes(Marqueurs, DebutExercice());
  // Situation is 2 at the revision date and 1 at the closing date. The call comes before the
  // balance is read because it may switch the sort field to its "_REV" form, which goes into the
  // query's order.
  AfficherColonnesSituation(RadioRevision->isChecked() ? 2 : 1);
  ChangementFiltre(true);
  if (!Avancement.CptCode.empty() && QueryBALANCE && QueryBALANCE->Active()) {
    // The balance has just opened on its first line; the account of the last session is looked for
    // exactly, and the grid is then aligned whether or not it was found.
    QueryBALANCE->Locate("CPT_CODE", {Variant(Avancement.CptCode)}, TLocateOptions());
    PositionnerGrille();
  }
  RafraichirSituation();
  CheckBoxAvance->setChecked(Avancement.AvaAvance);
  // setChecked emits nothing when the box already has the saved value, so the handler is called
  // directly to put the notes panel in the right state.
  CheckBoxAvanceClick();
  ActiverFiltres(true);
  // The next exercise's simulation entries left behind by changes of the current one: recomputed on request.
  if (EcrituresSimulationARafraichir() &&
      KelMessageDlg::Afficher("Attention !\r\nDes modifications ont été apportées sur l'exercice en cours.\r\n"
                              "L'écriture de simulation sur l'exercice suivant n'est plus à jour.\r\nDésirez-vous la recalculer ?",
                              mtConfirmation, mbYesNo) == mrYes)
    BitBtnInitRevisionClick();
  // The dashboard has something to show when the dossier has an active account, and it is not
  // offered in the company's own access.
  VirtualImageTableauDeBord->setVisible(!Visas.AccesEntreprise && TMajBalance().DossierAvecCompteActif());
  // Another ledger window that changed data refreshes this one.
  if (ServicesFenetresBalance().AbonnerRafraichissementGL)
    ServicesFenetresBalance().AbonnerRafraichissementGL(objectName().toStdString(), [this] { RafraichirBalance(); });
  DBGridBALANCE->setFocus();
}

// ---- Balance ---------------------------------------------------------------------------------------------------

void TFormBalance::ChangementFiltre(bool ForcerRafraichir) {
  // The single path by which cycle, filters, tabs, situation and sort reach the balance. The state
  // of the controls is copied into Selection and turned into a filter text; the query is rebuilt
  // when forced, when closed, or when that text has changed. The grid, the notes and the totals
  // are redrawn in both cases. Nothing happens during the loading or before the visa counters are
  // read.
  if (Chargement || !Visas.Compteurs.Charge()) return;
  Selection.Cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  Selection.CptSoldes = static_cast<TChoixFiltreCompte>(ComboBoxCptSoldes->currentIndex());
  Selection.CptRevises = static_cast<TChoixFiltreCompte>(ComboBoxCptRevises->currentIndex());
  Selection.CptSupervises = static_cast<TChoixFiltreCompte>(ComboBoxCptSupervises->currentIndex());
  Selection.Situation = RadioRevision->isChecked() ? 2 : 1;
  Selection.Suffixe = SuffixeChamp;
  Selection.Totalisation = CheckBoxTotalisation->isChecked();
  Selection.PageBalanceActive = PageControlRevision->currentWidget() != TabSheetGuideRev;
  // The collective tabs exist for the whole set of cycles. With one cycle selected the balance is
  // filtered as on "Tous", while CollectifEnCours keeps the tab to come back to.
  Selection.OngletCollectif = Selection.TousCycles() ? CollectifEnCours : std::string(OngletTous);
  const std::string filtre = ConstruireFiltreBalance(Selection, false);
  const bool ouvert = QueryBALANCE && QueryBALANCE->Active();
  if (ForcerRafraichir || !ouvert || filtre != FFiltreAffichagePrecedent) {
    // The current account is noted before the query is replaced, with the kind of its line, since
    // a total is not looked for in the same way as an account.
    std::string code;
    bool total = false;
    if (ouvert && !QueryBALANCE->IsEmpty()) {
      code = QueryBALANCE->FieldByName("CPT_CODE").AsString();
      total = EstLigneTotal(TypeLigneCourante());
    }
    FFiltreAffichagePrecedent = filtre;
    // The frame holds a plain pointer to the query. It is detached before the assignment below
    // destroys the old object, and attached to the new one at the end if it was following the
    // balance.
    const bool suivi = FrameOutilsRevGrandLivre->RequeteBalance() != nullptr;
    FrameOutilsRevGrandLivre->SetRequeteBalance(nullptr);
    // The loading band while the accounts are read; hidden again even when the reading fails.
    ProgressBarChargement->setValue(1);
    PanelChargement->show();
    // repaint() draws at once. A mere update request would wait for the event loop, which does not
    // run while the accounts are read.
    PanelChargement->repaint();
    struct TFinChargementComptes {
      QWidget* Panneau;
      QProgressBar* Barre;
      ~TFinChargementComptes() {
        Barre->setValue(2);
        Panneau->hide();
      }
    } finChargement{PanelChargement, ProgressBarChargement};
    // The suspense accounts come from these lists, and the record filter may use them from the
    // first record on, so they are read before Open().
    ChargerListesNotes();
    // The prior figures of the collectives are kept from one lookup to the next; they are dropped
    // with the query they went with.
    AnterioriteCol.Vider();
    // The query is created closed, so that its events and its record filter are in place before
    // the first record is read.
    QueryBALANCE = KELBdd::CreerRequete("DB_D_COMPTA", RequeteBalanceTriee(Selection, ClauseOrdreTri(Tri, FServeur)), false);
    QueryBALANCE->BeforeOpen = [this](TMemTable&) { QueryBALANCEBeforeOpen(); };
    QueryBALANCE->AfterOpen = [this](TMemTable&) { QueryBALANCEAfterOpen(); };
    FiltrerEnregistrements();
    // Tells the BeforeOpen and AfterOpen handlers that the window itself is opening the query and
    // does their work in its own order. It is reset on failure too: left on, it would make them
    // ignore the reopenings done by the ledger.
    FOuvertureBalance = true;
    try {
      QueryBALANCE->Open();
    } catch (...) {
      FOuvertureBalance = false;
      throw;
    }
    FOuvertureBalance = false;
    // The rows just read carry the visas as stored, so the list kept in memory since the last
    // reading starts empty again.
    Visas.Listes.Vider();
    // The previous years' totals are needed by the total lines of the balance page; on another
    // page they are simply emptied.
    if (PageControlRevision->currentWidget() == TabSheetBalance) ChargerTotauxAnterieursFenetre();
    else LstTotal.Effacer();
    // The search moves between cycles and tabs to show its result, which reloads the balance. The
    // flag then keeps the search text and its results from being wiped by their own effect.
    if (!NePasEffacerRecherche) EffacerRecherche(true);
    if (!code.empty()) {
      // A total is sought by its exact code while totals are shown: with a partial key "4" could
      // stop on an account such as 401000. Once the totals are off, the partial key is what brings
      // the user from total "4" to an account of that class.
      const TLocateOptions exact = 0, partiel = loPartialKey;
      const bool parTotal = total && Selection.Totalisation;
      bool trouve = QueryBALANCE->Locate("CPT_CODE", {Variant(code)}, parTotal ? exact : partiel);
      // Back on "Tous" from a collective's tab, an account of it is not a line any more: the collective's line.
      if (!trouve && !parTotal && PageControlRevision->currentWidget() == TabSheetBalance && Selection.OngletTous() &&
          !AncienCollectif.empty()) {
        // Two tabs bear names that are not account codes, so they are turned into the codes of
        // their lines; the other collectives are sought under their own name.
        const std::string ligne = AncienCollectif == "Clients" ? "41" : AncienCollectif == "Fournisseurs" ? "40" : AncienCollectif;
        trouve = QueryBALANCE->Locate("CPT_CODE", {Variant(ligne)}, exact);
      }
      // With neither the account nor its collective left in the selection, the balance starts on
      // its first line.
      if (!trouve) QueryBALANCE->First();
    }
    if (suivi) FrameOutilsRevGrandLivre->SetRequeteBalance(QueryBALANCE.get());
  }
  // Also done when the query was not rebuilt, so the grid follows in any case. RemplirGrille puts
  // the query back on the record it found.
  RemplirGrille();
  // The ledger page has nothing to show once the balance is empty.
  if (PageControlRevision->currentWidget() == TabSheetGrandLivre) AfficherPageBalanceSiVide();
  ApresDeplacementNotes();
  AfficherEtatValidation();
  AfficherProgressionVisas();
  AfficherTotauxSelection();
}

void TFormBalance::QueryBALANCEBeforeOpen() {
  // The window's own loading does this work itself, in its order.
  if (FOuvertureBalance) return;
  // Reopened by the ledger: the note markers as the ledger left them.
  ChargerListesNotes();
}

void TFormBalance::QueryBALANCEAfterOpen() {
  if (FOuvertureBalance) return;
  // Reopened by the ledger (after a visa, a transfer, its refresh): the counters as the visas now stand.
  Visas.Listes.Vider();
  // On the balance page the prior totals are read again for the total lines; on the ledger page it
  // is the visa counters that are taken afresh before the bars are drawn.
  if (PageControlRevision->currentWidget() == TabSheetBalance) ChargerTotauxAnterieursFenetre();
  else if (PageControlRevision->currentWidget() == TabSheetGrandLivre) Visas.Compteurs.Charger();
  AfficherProgressionVisas();
  DBGridBALANCE->clearSelection();
  AfficherTotauxSelection();
}

TTypeLigneBalance TFormBalance::TypeLigneCourante() {
  // A closed or empty balance answers "account". Callers that go on to read the row must therefore
  // test for emptiness themselves, as BasculerVisaRevision and SurChangementPage do.
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return tlbCompte;
  return TypeLigneBalance(*QueryBALANCE, Selection.OngletTous());
}

// Walks the records twice. The first pass collects the customer and supplier totals, because the
// lines that include them may come earlier in the sort; the second draws the rows. The query ends
// on the record it was on, and the grid's cursor is set to match.
void TFormBalance::RemplirGrille() {
  if (!QueryBALANCE || !QueryBALANCE->Active()) return;
  // Keeps currentCellChanged from moving the query while both loops rely on its position.
  FRemplissage = true;
  TMemTable& q = *QueryBALANCE;
  // Records count from 1, so 0 can stand for "nothing to come back to" when the balance is empty.
  const int courant = q.IsEmpty() ? 0 : q.RecNo();
  // The customer and supplier class totals carried into those of 40, 41 and 4.
  const std::string r = Selection.Situation == 2 ? "_REV" : "";
  FReports = {};
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string lib = Texte(q, "LIB");
    if (lib == "TOTAL CLASSE F") {
      FReports.FournN = Montant(q, "BAL_SOLDE_N" + r);
      FReports.FournNP1 = Montant(q, "BAL_SOLDE_NP1" + r);
    } else if (lib == "TOTAL CLASSE C") {
      FReports.ClientN = Montant(q, "BAL_SOLDE_N" + r);
      FReports.ClientNP1 = Montant(q, "BAL_SOLDE_NP1" + r);
    }
  }
  DBGridBALANCE->setRowCount(q.RecordCount());
  int ligne = 0;
  for (q.First(); !q.Eof(); q.Next(), ++ligne) RepeindreLigne(ligne);
  if (courant > 0) q.SetRecNo(courant);
  else q.First();
  FRemplissage = false;
  PositionnerGrille();
}

// Computes the previous years' balances, variations and percentages of one line. An account takes
// its history from the cache of prior balances, a collective from AnterioriteCol, and any other
// type is treated as a total and looked up in LstTotal. Creance is an output: false unless the
// line is an account found in the list of receivables.
TChampsCalculesBalance TFormBalance::ChampsCalcules(TTypeLigneBalance Type, const TLigneChampsBalance& Lc, bool& Creance) {
  TContexteChampsBalance cc;
  cc.Situation = Selection.Situation;
  cc.Comparer = CheckBoxComparerFinExAnt->isChecked();
  // The comparison context changes when the revision date is exactly the end of the next exercise.
  cc.RevisionFinNP1 = DateRevision() == FinExerciceNPlus(1);
  Creance = false;
  if (Type == tlbCompte) {
    Creance = LstCptCreance && LstCptCreance->CompteDeCreance(Lc.CptCode);
    return ChampsLigneCompte(Lc, DataModuleBDDCompta().BalanceAnterieure().AnterioriteCompte(Lc.CptCode), cc, Creance);
  }
  if (Type == tlbCollectif) {
    return ChampsLigneCollectif(Lc, AnterioriteCol.Chercher(Lc.CptCode, DataModuleBDDCompta().BalanceAnterieure()), cc);
  }
  // Chercher gives a negative index for a total without prior figures; a null pointer then tells
  // ChampsLigneTotal so.
  const int32_t i = LstTotal.Chercher(Lc.CptCode);
  return ChampsLigneTotal(Lc, i < 0 ? nullptr : &LstTotal.Lire(i), cc);
}

// Sums the selected lines, leaving out the class totals, which would count their accounts twice.
// The panel is hidden first, so every early return leaves it hidden. With three rows selected of
// which one is a total, it shows "2 comptes sélectionnés"; with two rows of which one is a total,
// it stays hidden.
void TFormBalance::AfficherTotauxSelection() {
  PanelTotauxSelection->hide();
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  std::vector<int> lignes;
  for (const QModelIndex& i : DBGridBALANCE->selectionModel()->selectedRows()) lignes.push_back(i.row());
  if (lignes.size() <= 1) return;
  LabelNbCptSel->setText(QString::fromStdString(std::to_string(lignes.size()) + " comptes sélectionnés"));
  LabelsLibTotauxSelection[0]->setText(QString::fromStdString(ColonnesSit.LibColSoldeN));
  LabelsLibTotauxSelection[1]->setText(QString::fromStdString(ColonnesSit.LibColSoldeNm1));
  LabelsLibTotauxSelection[2]->setText(QString::fromStdString(ColonnesSit.LibColSoldeNm2));
  const std::string r = RadioRevision->isChecked() ? "_REV" : "";
  const int courant = QueryBALANCE->RecNo();
  std::array<Currency, 5> totaux{};
  int compte = 0;
  for (int l : lignes) {
    // The grid can still have more rows than the query has records; such rows are passed over.
    if (l + 1 > QueryBALANCE->RecordCount()) continue;
    // The figures are read by moving the query itself to each selected line, hence the return to
    // the starting record after the loop.
    QueryBALANCE->SetRecNo(l + 1);
    const TTypeLigneBalance type = TypeLigneCourante();
    if (type != tlbCompte && type != tlbCollectif) continue;
    const TLigneChampsBalance lc = LigneChampsBalance(*QueryBALANCE);
    bool creance = false;
    const TChampsCalculesBalance c = ChampsCalcules(type, lc, creance);
    const Currency valeurs[5] = {Montant(*QueryBALANCE, "BAL_DEBIT_N" + r), Montant(*QueryBALANCE, "BAL_CREDIT_N" + r),
                                 Montant(*QueryBALANCE, "BAL_SOLDE_N" + r), c.SoldeNM[0], c.SoldeNM[1]};
    // Rounding at each addition keeps the running sum a clean monetary amount and stops small
    // errors from piling up over a long selection.
    for (size_t k = 0; k < 5; ++k) totaux[k] = KELFormater::ArrondiMonnetaire(totaux[k] + valeurs[k]);
    ++compte;
  }
  if (courant > 0) QueryBALANCE->SetRecNo(courant);
  LabelNbCptSel->setText(QString::fromStdString(std::to_string(compte) + " comptes sélectionnés"));
  for (size_t k = 0; k < 5; ++k) LabelsTotauxSelection[k]->setText(QString::fromStdString(TexteMontantBalance(totaux[k], true)));
  PanelTotauxSelection->setVisible(compte > 1);
}

// One line of the grid from the current query row.
void TFormBalance::RepeindreLigne(int Ligne) {
  // The query must already stand on the record that belongs to Ligne. The method can be called for
  // one line, as after a visa: it then relies on the FReports collected by the last full
  // RemplirGrille.
  TMemTable& q = *QueryBALANCE;
  const TTypeLigneBalance type = TypeLigneBalance(q, Selection.OngletTous());
  const std::string& s = SuffixeChamp;
  const std::string r = Selection.Situation == 2 ? "_REV" : "";
  TLigneChampsBalance lc = LigneChampsBalance(q);
  // Totals of 40, 41 and 4 take the customer and supplier class totals.
  const std::string lib = Texte(q, "LIB");
  // With a supplier total of -500 and a customer total of 800, the line of 40 gains -500, the line
  // of 41 gains 800 and class 4 gains 300. The amount is added to lc before ChampsCalcules runs,
  // so that the variations are computed on the same balance as the one displayed.
  Currency reportN, reportNP1;
  if (lib == "TOTAL SOUS-CLASSE 40" || lib == "TOTAL CLASSE 4") {
    reportN += FReports.FournN;
    reportNP1 += FReports.FournNP1;
  }
  if (lib == "TOTAL SOUS-CLASSE 41" || lib == "TOTAL CLASSE 4") {
    reportN += FReports.ClientN;
    reportNP1 += FReports.ClientNP1;
  }
  (r.empty() ? lc.SoldeN : lc.SoldeNRev) += reportN;
  bool creance = false;
  const TChampsCalculesBalance champs = ChampsCalcules(type, lc, creance);
  TContexteDessin c;
  c.Suffixe = s;
  c.NoteCptDispo = !Visas.AccesEntreprise;
  // The client's notes exist in the client's access to the accounting.
  c.NoteCptCltFinalDispo = DataModuleBDDCommun().ModeAccesClient();
  c.Visas = &Visas.Listes;
  c.Marqueurs = &Marqueurs;
  // The drawing needs the folded totals to tell a folded line from an open one.
  c.TotauxReplies.insert(Selection.TotauxReplies.begin(), Selection.TotauxReplies.end());
  TLigneDessin l;
  l.Type = type;
  l.Visa.CptCode = lc.CptCode;
  l.Visa.Cycle = Texte(q, "CYC_CODE");
  l.Visa.Revise = Drapeau(q, "REVISE" + s);
  l.Visa.Supervise = Drapeau(q, "SUPERVISE" + s);
  l.Visa.ColRev = Trim(Texte(q, "COL_CODE_REV" + s));
  l.Visa.ColSup = Trim(Texte(q, "COL_CODE_SUP" + s));
  l.Lib = lib;
  l.Classe = Trim(Texte(q, "CLASSE"));
  l.Creance = creance;
  l.NumeroEnreg = q.RecNo();
  // The two balances drawn take the same carry-over as lc, the N column from reportN and the N+1
  // column from reportNP1.
  const Currency soldeN = Montant(q, "BAL_SOLDE_N" + r) + reportN;
  const Currency soldeNP1 = Montant(q, "BAL_SOLDE_NP1" + r) + reportNP1;
  for (int col = 0; col < NbColonnes; ++col) {
    // The description of the cell is reused from one column to the next, so what a column may set
    // is reset first; a leftover amount would otherwise be drawn in a text column.
    l.ChampLie = true;
    l.Montant.reset();
    l.Texte.clear();
    // Yellow signals that the notes and visas shown are those of the next exercise, in other words
    // that a suffix is in use.
    l.ColonneJaune = !s.empty() && (col == colNt || col == colRv || col == colCollab || col == colSuperv);
    TColonneDessin genre = cdAutre;
    switch (col) {
      case colCyc: genre = cdCyc; l.Texte = Texte(q, "CYC_CODE"); break;
      case colCompte: genre = cdCompte; l.Texte = lc.CptCode; break;
      case colLibelle: genre = cdLibelle; l.Texte = lc.CptLib; break;
      // ChampLie is false for the columns that have no field of the query behind them: their
      // content is a mark worked out by the drawing code.
      case colNt: genre = cdNt; l.ChampLie = false; break;
      case colNtMoins: genre = cdNtMoins; l.ChampLie = false; break;
      case colGED: genre = cdGED; l.ChampLie = false; break;
      case colRv: genre = cdRv; l.ChampLie = false; break;
      case colCollab: genre = cdCollab; l.Texte = Trim(Texte(q, "COL_CODE_REV" + s)); break;
      case colSuperv: genre = cdSuperv; l.Texte = Trim(Texte(q, "COL_CODE_SUP" + s)); break;
      case colDebitN: genre = cdMontant; l.Montant = Montant(q, "BAL_DEBIT_N" + r); break;
      case colCreditN: genre = cdMontant; l.Montant = Montant(q, "BAL_CREDIT_N" + r); break;
      case colSoldeN: genre = cdMontant; l.Montant = soldeN; break;
      case colSoldeNM1: genre = cdMontant; l.Montant = champs.SoldeNM[0]; break;
      case colVarNNM1: genre = cdMontant; l.Montant = champs.VarN_NM1; break;
      case colPctNNM1: genre = cdPourcentage; l.Montant = champs.PctN_NM1; break;
      case colSoldeNM2: genre = cdMontant; l.Montant = champs.SoldeNM[1]; break;
      case colVarNM1NM2: genre = cdMontant; l.Montant = champs.VarNM1_NM2; break;
      case colPctNM1NM2: genre = cdPourcentage; l.Montant = champs.PctNM1_NM2; break;
      case colVarNNM2: genre = cdMontant; l.Montant = champs.VarN_NM2; break;
      case colPctNNM2: genre = cdPourcentage; l.Montant = champs.PctN_NM2; break;
      case colSoldeNP1: genre = cdMontant; l.Montant = soldeNP1; break;
      default: break;
    }
    const TCelluleBalance cel = DessinerCelluleBalance(genre, l, c);
    auto* item = new QTableWidgetItem(QString::fromStdString(cel.Texte));
    QFont police = item->font();
    police.setBold(cel.Gras || col == colCyc);
    item->setFont(police);
    if (cel.EnMontant) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (cel.Centre) item->setTextAlignment(Qt::AlignCenter);
    // Two colour numbers are translated, 255 to red and 0x8000 to green; with another value the
    // text keeps the table's own colour.
    if (cel.Couleur == 255) item->setForeground(QColor(255, 0, 0));
    else if (cel.Couleur == 0x8000) item->setForeground(QColor(0, 128, 0));
    switch (cel.Fond) {
      case fcAlternatif: item->setBackground(Couleur("GRIS_LIGNE_VR")); break;
      case fcJauneFonceLigne: item->setBackground(Couleur("JAUNE_FONCE_LIGNE_VR")); break;
      case fcGrisSousCol: item->setBackground(Couleur("GRIS_SOUS_COL")); break;
      case fcGrisCol: item->setBackground(Couleur("GRIS_COL")); break;
      case fcNormal:
        // The visa columns of the N+1 exercise; the variations and their percentages on their light yellow.
        if (l.ColonneJaune) item->setBackground(Couleur("JAUNE_VR"));
        else if (col == colVarNNM1 || col == colPctNNM1 || col == colVarNM1NM2 || col == colPctNM1NM2 || col == colVarNNM2 ||
                 col == colPctNNM2)
          item->setBackground(CouleurQt(CouleurVariationsBalance));
        break;
      case fcSelection: break;
    }
    if (cel.Marque != mcAucune) item->setIcon(IconeMarque(cel.Marque));
    // The mark is also stored as a number, since an icon cannot be compared to find out which mark
    // a cell carries.
    item->setData(RoleMarque, static_cast<int>(cel.Marque));
    // The table takes ownership of the item and deletes the one it replaces, so repainting a line
    // leaks nothing.
    DBGridBALANCE->setItem(Ligne, col, item);
  }
}

// Moves the grid to the query's record, record 12 being row 11. The guard keeps the resulting cell
// change from acting back on the query, and its earlier value is restored so that a call made
// during a filling does not lift it.
void TFormBalance::PositionnerGrille() {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  const bool remplissage = FRemplissage;
  FRemplissage = true;
  DBGridBALANCE->setCurrentCell(QueryBALANCE->RecNo() - 1, colCompte);
  FRemplissage = remplissage;
}

// Both labels disappear when their text is empty, that is when the cycle is not validated in the
// sense of that label.
void TFormBalance::AfficherEtatValidation() {
  const TEtatValidationCycle e = EtatValidationCycle(Selection.Cycle, SuffixeChamp);
  LabelInfoCycleValide->setText(QString::fromStdString(e.Valide));
  LabelInfoCycleValide->setVisible(!e.Valide.empty());
  LabelInfoCycleSurvalide->setText(QString::fromStdString(e.Survalide));
  LabelInfoCycleSurvalide->setVisible(!e.Survalide.empty());
}

// ---- Visas -------------------------------------------------------------------------------------------------------

TVisaLigne TFormBalance::VisaLigneCourante() {
  // The query must be open and on a line: the two visa commands check this before calling.
  TMemTable& q = *QueryBALANCE;
  const std::string& s = SuffixeChamp;
  TVisaLigne v;
  v.CptCode = Texte(q, "CPT_CODE");
  v.Cycle = Texte(q, "CYC_CODE");
  v.Revise = Drapeau(q, "REVISE" + s);
  v.Supervise = Drapeau(q, "SUPERVISE" + s);
  v.ColRev = Trim(Texte(q, "COL_CODE_REV" + s));
  v.ColSup = Trim(Texte(q, "COL_CODE_SUP" + s));
  return v;
}

// Puts or removes the revision visa of the current line. From the keyboard Viser is the state
// wanted (R sets it, Shift+R removes it); from the menu the present state is inverted. Totals
// carry no visa. An account is written and its line repainted, whereas a collective covers several
// accounts and so needs a confirmation and a full reload.
void TFormBalance::BasculerVisaRevision(bool Clavier, bool Viser) {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  const TTypeLigneBalance type = TypeLigneCourante();
  if (EstLigneTotal(type)) return;
  const TVisaLigne l = VisaLigneCourante();
  // An empty text means the visa is allowed; otherwise it is the reason shown to the user.
  if (const std::string refus = Visas.RefusRevision(type, l); !refus.empty()) {
    Avertir(refus);
    return;
  }
  const bool viser = Clavier ? Viser : !Visas.Listes.EtatVisa(true, l);
  const std::string cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  // No key or click must reach the grid while the visa is written and the lines move. Each way out
  // below has to enable it again: the refused question, the exception and the normal end.
  DBGridBALANCE->setEnabled(false);
  try {
    if (type == tlbCollectif) {
      if (!Confirmer(QuestionVisaCollectif(true, viser, l.CptCode))) {
        DBGridBALANCE->setEnabled(true);
        return;
      }
      Visas.ViserCollectif(l.CptCode, true, viser, cycle);
      ChangementFiltre(true);
    } else if (Visas.ReviserCompte(l, viser, cycle)) {
      RafraichirNoeudsCycles();
      RepeindreLigne(QueryBALANCE->RecNo() - 1);
    }
    DeplacerApresVisa();
    // Taking the revision off takes the supervision off too: either filter may drop the line.
    if (ComboBoxCptRevises->currentIndex() != 0 || ComboBoxCptSupervises->currentIndex() != 0) RefiltrerEnregistrements();
    AfficherProgressionVisas();
  } catch (...) {
    // After a failure the screen may no longer match the data, so the grid is enabled, unselected
    // and drawn again before the error goes on to the caller.
    DBGridBALANCE->setEnabled(true);
    DBGridBALANCE->clearSelection();
    RemplirGrille();
    throw;
  }
  DBGridBALANCE->setEnabled(true);
  AfficherEtatValidation();
  // A disabled widget loses the keyboard; the focus is given back so that the next R acts on the
  // next line.
  DBGridBALANCE->setFocus();
}

// Same course as the revision visa, limited to holders of the supervision right outside the
// company's own access. The test is repeated here because the S key comes straight to this method
// without passing by the hidden menu entry.
void TFormBalance::BasculerVisaSupervision(bool Clavier, bool Viser) {
  if (!Visas.AutoriserRSUP || Visas.AccesEntreprise) return;
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty()) return;
  const TTypeLigneBalance type = TypeLigneCourante();
  if (EstLigneTotal(type)) return;
  const TVisaLigne l = VisaLigneCourante();
  if (const std::string refus = Visas.RefusSupervision(l); !refus.empty()) {
    Avertir(refus);
    return;
  }
  const bool viser = Clavier ? Viser : !Visas.Listes.EtatVisa(false, l);
  if (type == tlbCollectif) {
    if (!Confirmer(QuestionVisaCollectif(false, viser, l.CptCode))) return;
    Visas.ViserCollectif(l.CptCode, false, viser, CycleSelectionne());
    ChangementFiltre(true);
  } else if (Visas.SuperviserCompte(l, viser)) {
    RafraichirNoeudsCycles();
    RepeindreLigne(QueryBALANCE->RecNo() - 1);
  }
  DeplacerApresVisa();
  // Supervision does not alter the revision, so the record filter is applied again for the
  // supervision choice alone.
  if (ComboBoxCptSupervises->currentIndex() != 0) RefiltrerEnregistrements();
  AfficherProgressionVisas();
  DBGridBALANCE->setFocus();
}

// To the next line (over the totals with the class totals shown); from the last line, back to the previous one.
void TFormBalance::DeplacerApresVisa() {
  TMemTable& q = *QueryBALANCE;
  // At the last record Next() leaves RecNo unchanged, and this is how the end is recognised. From
  // 10 of 10 the method steps back to 9; from 4 of 10 it goes to 5, then further while it meets
  // totals. The loops stop at the first and last record even if that line is a total.
  const int depart = q.RecNo();
  const bool totaux = CheckBoxTotalisation->isChecked();
  q.Next();
  if (q.RecNo() != depart) {
    while (totaux && EstLigneTotal(TypeLigneCourante()) && q.RecNo() < q.RecordCount()) q.Next();
  } else {
    q.Prior();
    while (totaux && EstLigneTotal(TypeLigneCourante()) && q.RecNo() > 1) q.Prior();
  }
  DBGridBALANCE->clearSelection();
  PositionnerGrille();
}

// ---- Cycles tree ----------------------------------------------------------------------------------------------------

std::string TFormBalance::CycleSelectionne() const {
  // Three answers: an empty text when the tree has no node, "*" when none is current, otherwise
  // the code of the top-level ancestor, so that an assistant or a document counts for its cycle.
  // Callers that need a real choice turn the empty text into "*".
  if (TreeViewORI->topLevelItemCount() == 0) return std::string();
  QTreeWidgetItem* n = TreeViewORI->currentItem();
  if (n == nullptr) return "*";
  while (n->parent() != nullptr) n = n->parent();
  return n->data(0, RoleCycle).toString().toStdString();
}

void TFormBalance::SelectionnerCycle(const std::string& Cycle) {
  // The first node is the fallback when the cycle is not listed, for example because it is hidden.
  // Setting the current item runs ArbreChange unless the tree is under construction.
  QTreeWidgetItem* cible = TreeViewORI->topLevelItemCount() > 0 ? TreeViewORI->topLevelItem(0) : nullptr;
  for (int i = 0; i < TreeViewORI->topLevelItemCount(); ++i)
    if (TreeViewORI->topLevelItem(i)->data(0, RoleCycle).toString().toStdString() == Cycle) cible = TreeViewORI->topLevelItem(i);
  if (cible != nullptr) TreeViewORI->setCurrentItem(cible);
}

// Rebuilds the tree without losing the user's place: the cycle and its unfolded state are noted,
// then restored if the cycle is still there. ConstruireArbre is the other way to rebuild, which
// returns to the first node.
void TFormBalance::ReconstruireArbreCycles() {
  const std::string avant = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  QTreeWidgetItem* ancien = TreeViewORI->currentItem();
  while (ancien != nullptr && ancien->parent() != nullptr) ancien = ancien->parent();
  const bool ouvert = ancien != nullptr && ancien->isExpanded();
  RemplirArbreCycles();
  SelectionnerCycle(avant);
  // RemplirArbreCycles leaves this flag on. It is lifted after the selection is restored, so that
  // choosing the same cycle again does not count as a change; the comparison below then reports a
  // real one.
  FArbreEnConstruction = false;
  // The cycle kept, opened as it was; gone (hidden), "Tous" closed and the balance of every cycle.
  if (QTreeWidgetItem* n = TreeViewORI->currentItem(); n != nullptr) n->setExpanded(CycleSelectionne() == avant && ouvert);
  if (CycleSelectionne() != FCycleAvantChangement) ArbreChange();
}

// Rebuilds the tree on its first node. The caller says whether the balance must follow, according
// to the cycle that was selected before the rebuild.
void TFormBalance::ConstruireArbre(bool RechargerGrille) {
  RemplirArbreCycles();
  if (TreeViewORI->topLevelItemCount() > 0) TreeViewORI->setCurrentItem(TreeViewORI->topLevelItem(0));
  FArbreEnConstruction = false;
  if (RechargerGrille) ArbreChange();
  // Recorded even without a reload; otherwise the next click would be compared with a cycle that
  // is no longer the selected one.
  FCycleAvantChangement = CycleSelectionne();
}

// Fills the tree from the visa counters, with the documents under their cycles. It turns
// FArbreEnConstruction on and does not turn it off: both callers select a node first and reset it
// themselves.
void TFormBalance::RemplirArbreCycles() {
  TOptionsArbreCycles o;
  o.Suffixe = SuffixeChamp;
  o.MasquerORI = CheckBoxMasquerORI->isChecked();
  o.MasquerCyclesNonMouv = CheckBoxMasquerCycleNonMvt->isChecked();
  if (o.MasquerCyclesNonMouv) {
    // Kept in a member for two reasons: the options hold its address while the tree is built, and
    // RafraichirSituation later compares it with a fresh list to see whether a cycle must appear
    // or disappear.
    LstCyclesMouv = ChargerCyclesMouvementes();
    o.CyclesMouvementes = &LstCyclesMouv;
  }
  const std::vector<TNoeudCycle> arbre = ConstruireArbreCycles(Visas.Compteurs, o);
  // On before clear(), because emptying the tree already changes the current item.
  FArbreEnConstruction = true;
  TreeViewORI->clear();
  const auto ajouter = [](QTreeWidgetItem* Item, const TNoeudCycle& N) {
    Item->setText(0, QString::fromStdString(N.Libelle));
    Item->setData(0, RoleCycle, QString::fromStdString(N.Cycle));
    Item->setData(0, RoleEtat, N.Etat);
    Item->setData(0, RoleImage, N.Image);
  };
  for (const TNoeudCycle& n : arbre) {
    auto* item = new QTreeWidgetItem(TreeViewORI);
    ajouter(item, n);
    for (const TNoeudCycle& e : n.Enfants) ajouter(new QTreeWidgetItem(item), e);
  }
  // The cycle documents of the dossier under their cycle (outside the commons' client access).
  if (!DataModuleBDDCommun().ModeAccesClient()) {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DOC_CODE FROM DOCUMENT_CYCLE ORDER BY DOC_CODE");
    // The codes are read to the end before the documents are, each of which is loaded by its own
    // call.
    std::vector<int32_t> codes;
    for (d->First(); !d->Eof(); d->Next()) codes.push_back(d->FieldByName("DOC_CODE").AsInteger());
    for (int32_t code : codes) AjouterNoeudDocumentCycle(LireDocumentCycle(code));
  }
  BitBtnRevUX->setEnabled(AutoriserFonction("CASS"));
}

// Renews captions and images in place, without rebuilding, so the selection and the unfolded nodes
// are untouched. Nodes without counters keep what they show. To add or remove a cycle,
// ReconstruireArbreCycles is needed.
void TFormBalance::RafraichirNoeudsCycles() {
  for (int i = 0; i < TreeViewORI->topLevelItemCount(); ++i) {
    QTreeWidgetItem* n = TreeViewORI->topLevelItem(i);
    const std::string cycle = n->data(0, RoleCycle).toString().toStdString();
    if (Visas.Compteurs.Chercher(cycle) == nullptr) continue;
    n->setText(0, QString::fromStdString(LibelleCycle(Visas.Compteurs, cycle, SuffixeChamp)));
    n->setData(0, RoleImage, ImageCycle(Visas.Compteurs, cycle, SuffixeChamp));
  }
}

void TFormBalance::ArbreChange() {
  if (FArbreEnConstruction) return;
  const std::string cycle = CycleSelectionne();
  // Moving between a cycle and its own assistants or documents leaves the cycle unchanged, so the
  // balance is not reloaded.
  if (cycle == FCycleAvantChangement) return;
  FCycleAvantChangement = cycle;
  // The folded totals belonged to the accounts of the cycle just left.
  Selection.TotauxReplies.clear();
  // The documents page stays, its list filtered on the new cycle; any other page brings the balance back.
  const bool documents = PageControlRevision->currentWidget() == TabSheetGed;
  if (documents) FiltrerDocumentsCycle();
  else if (PageControlRevision->currentWidget() != TabSheetBalance) PageControlRevision->setCurrentWidget(TabSheetBalance);
  if (!documents) ConstruireOngletsCollectifs();
  // Not forced: the filter text built from the new cycle decides whether the query is read again.
  ChangementFiltre(false);
  AfficherEtatValidation();
  if (documents) ActualiserBoutonAjoutDA();
}

// Opens what a double click or Enter designates, by the node's state: nothing for a cycle (-1),
// the file or store document for -2, and for any other value the assistant of that code. After an
// assistant the receivables, the pages, the tree and the result are refreshed, since it may have
// written entries.
void TFormBalance::OuvrirNoeud(QTreeWidgetItem* Noeud) {
  if (Noeud == nullptr) return;
  const int etat = Noeud->data(0, RoleEtat).toInt();
  if (etat == -1) return;
  if (etat == -2) {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT DAA_ID, DOC_CHEMIN FROM DOCUMENT_CYCLE WHERE DOC_CODE = %d", Noeud->data(0, RoleCle).toInt()));
    if (d->Eof()) return;
    // A store document opens in the store when it may be used.
    if (const int32_t daa = d->FieldByName("DAA_ID").AsInteger(); daa != -1) {
      // A DAA_ID other than -1 designates a document of the store. It has no file to fall back on,
      // so without the permission or the service nothing is opened.
      if (BoutonGED->GedAutorisee() && ServicesDocumentsGED().OuvrirDocument) ServicesDocumentsGED().OuvrirDocument(daa);
      return;
    }
    std::string chemin = Texte(*d, "DOC_CHEMIN");
    // A bare file name is taken from the dossier's folder, "bilan.pdf" becoming that folder
    // followed by "/bilan.pdf". A path with a folder is used as recorded.
    if (std::filesystem::path(chemin).parent_path().empty()) chemin = RepDossierCompta() + "/" + chemin;
    if (!std::filesystem::exists(chemin)) {
      KelMessageDlg::Afficher("Le fichier est introuvable !", mtWarning, mbOKSeul);
      return;
    }
    // No spreadsheet application can be connected here: a workbook opens with its program as any file.
    KELShell::OuvrirFichier(chemin);
    return;
  }
  // An assistant: on the account line shown (its notes posted first), on the selected cycle, told whether the
  // reviewed accounts are avoided.
  const bool grandLivre = PageControlRevision->currentWidget() == TabSheetGrandLivre;
  std::string compte;
  if (QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() && TypeLigneCourante() == tlbCompte) {
    compte = Texte(*QueryBALANCE, "CPT_CODE");
    // Notes still being typed are written before the assistant works on the same account.
    if (CheckBoxAvance->isChecked()) ValiderNotesCompte();
  }
  const bool groupe = EstMereGroupe() || EstFilialeGroupe();
  // The business tax of a group goes through its other dossiers: the notes panel stays shut meanwhile.
  const bool avance = etat == coCET && groupe && CheckBoxAvance->isChecked();
  const auto cocherAvance = [this](bool Coche) {
    // The box and its handler go together, so that the notes panel follows the new state.
    CheckBoxAvance->setChecked(Coche);
    CheckBoxAvanceClick();
  };
  if (avance) cocherAvance(false);
  // The assistants' entries are noted when the ledger is shown, and compared after the launch to
  // know whether the tree has to be rebuilt.
  const std::vector<std::string> ecrituresAvant = grandLivre ? RecupererORIEcrit() : std::vector<std::string>();
  const std::string cycle = CycleSelectionne();
  try {
    // The assistant receives one character for the cycle, '*' when there is none. The last
    // argument is true for index 1, "Eviter", in the filter of reviewed accounts.
    LancerAssistantORI(static_cast<int32_t>(etat), cycle.empty() ? '*' : cycle[0], compte,
                       ComboBoxCptRevises->currentIndex() == 1);
  } catch (...) {
    // The panel is reopened after a failure if the balance is still there; without an open balance
    // it would have no account to show.
    if (avance && QueryBALANCE && QueryBALANCE->Active()) cocherAvance(true);
    throw;
  }
  // The group's taxes left the dossier closed behind the balance: the window's opener is to reopen it.
  if (((etat == coGestionIS && EstMereIntegree()) || (etat == coCET && groupe)) && !(QueryBALANCE && QueryBALANCE->Active())) {
    FRouvrirDossier = true;
    close();
    return;
  }
  if (avance) cocherAvance(true);
  // The same list object is refilled, so the pointer held by the ledger frame stays valid.
  if (etat == coCreancesDouteuses && LstCptCreance) ChargerComptesCreance(*LstCptCreance);
  if (grandLivre) FrameOutilsRevGrandLivre->RafraichirAffichage(true);
  ChangementFiltre(true);
  // From the ledger the tree is rebuilt when the assistant has changed the entries; from the other
  // pages it is rebuilt every time.
  if (!grandLivre || RecupererORIEcrit() != ecrituresAvant) ReconstruireArbreCycles();
  RafraichirSituation();
}

TContexteCycle TFormBalance::ContexteCycle() const {
  TContexteCycle c;
  c.Cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  c.Suffixe = SuffixeChamp;
  c.AutoriserRSUP = Visas.AutoriserRSUP;
  c.AccesEntreprise = Visas.AccesEntreprise;
  return c;
}

// Runs a command of the cycle menu, such as reviewing or validating, on the accounts the balance
// shows, and reloads if something was done. Confirmations and warnings are passed as callbacks, so
// the command itself knows nothing of the window.
void TFormBalance::CommandeCycle(TCommandeCycle Commande) {
  if (TreeViewORI->topLevelItemCount() == 0) return;
  // The first date is the start of the working exercise: that of N without a suffix, that of N+1
  // with one.
  TDatesQuestionCycle dates{DateToStr(SuffixeChamp.empty() ? DebutExercice() : DebutExerciceNPlus(1)),
                            DateToStr(DebutExerciceNMoins(1)), DateToStr(DateRevision())};
  std::vector<std::string> comptes;
  if (QueryBALANCE && QueryBALANCE->Active()) {
    // Reading the accounts moves the query through all its records; the totals are left aside and
    // the starting record is restored.
    const int courant = QueryBALANCE->RecNo();
    for (QueryBALANCE->First(); !QueryBALANCE->Eof(); QueryBALANCE->Next())
      if (!EstLigneTotal(TypeLigneCourante())) comptes.push_back(Texte(*QueryBALANCE, "CPT_CODE"));
    if (courant > 0) QueryBALANCE->SetRecNo(courant);
  }
  if (!ExecuterCommandeCycle(Commande, ContexteCycle(), dates, Visas.Compteurs, comptes,
                             [this](const std::string& Q) { return Confirmer(Q); },
                             [this](const std::string& T) { Avertir(T); }))
    return;
  // The counters come first because the captions of the tree and the progress bars are drawn from
  // them.
  Visas.Compteurs.Charger();
  ChangementFiltre(true);
  RafraichirNoeudsCycles();
  AfficherEtatValidation();
}

// ---- Pages and commands ---------------------------------------------------------------------------------------

void TFormBalance::AfficherOngletBalance() { PageControlRevision->setCurrentWidget(TabSheetBalance); }

void TFormBalance::VirtualImageTableauDeBordClick() {
  // The notes in progress are stored before another window takes over.
  ValiderNotesCompte();
  QWidget* tableau = FenetreParClasse("TFormTableauDeBordRevision");
  if (tableau == nullptr) return;
  // A hidden dashboard just needs showing, whereas one already visible may lie behind other
  // windows and is brought to the front with the focus.
  if (!tableau->isVisible()) {
    tableau->show();
    return;
  }
  tableau->raise();
  tableau->activateWindow();
  tableau->setFocus();
}

void TFormBalance::AfficherPageBalanceSiVide() {
  // An open balance without lines sends the user back to the balance page. A closed one does not,
  // as it tells nothing about the accounts.
  if (QueryBALANCE && QueryBALANCE->Active() && QueryBALANCE->IsEmpty()) AfficherOngletBalance();
}

void TFormBalance::GarderChoixGrandLivre() {
  // The frame's choices are copied into Avancement, from which the ledger takes them at its next
  // display and FermerFenetre writes them to the database.
  Avancement.AvaArreterDateRev = FrameOutilsRevGrandLivre->ArreterDateRev();
  Avancement.AvaLettrage = FrameOutilsRevGrandLivre->Lettrage();
}

void TFormBalance::AfficherPageGrandLivre() { PageControlRevision->setCurrentWidget(TabSheetGrandLivre); }

bool TFormBalance::NoteGardeeSurLaPage(QWidget* Page) {
  // The notes grid whose edit the user chose to go on with after the validation question (its Escape mark,
  // cleared so that the next attempt is judged afresh).
  const auto gardee = [](TCadreNotesCompte* Cadre) {
    // A grid that is not being edited cannot hold the page back. In edition, two signs are needed
    // together: the validation fails and the Escape mark was raised during it. A failure without
    // that mark does not keep the user on the page.
    if (Cadre == nullptr || !Cadre->EnEdition()) return false;
    Cadre->NoteEchap = false;
    const bool refus = !Cadre->Valider() && Cadre->NoteEchap;
    Cadre->NoteEchap = false;
    return refus;
  };
  if (Page == TabSheetBalance && CheckBoxAvance->isChecked()) {
    QWidget* notes = PageControlNotes->currentWidget();
    // The casts give both notes grids their common base type, which the conditional expression
    // needs; a notes page other than these two gives null and so no refusal.
    return gardee(notes == TabSheetNotes ? static_cast<TCadreNotesCompte*>(FrameNoteCpt)
                  : notes == TabSheetNotesCalcul ? static_cast<TCadreNotesCompte*>(FrameNteCalcul)
                                                 : nullptr);
  }
  TFrameOutilsRevGrandLivre& f = *FrameOutilsRevGrandLivre;
  // The ledger has its own notes panel with its own box, hence the same examination on the frame's
  // grids.
  if (Page == TabSheetGrandLivre && f.CocherAvance()) {
    QWidget* notes = f.PageControlNotes->currentWidget();
    return gardee(notes == f.TabSheetNoteCpt ? static_cast<TCadreNotesCompte*>(f.FrameNoteCpt)
                  : notes == f.TabSheetNoteCalcul ? static_cast<TCadreNotesCompte*>(f.FrameNoteCalcul)
                                                  : nullptr);
  }
  return false;
}

// Back from the guide: its last account (exact, else the nearest code).
void TFormBalance::RevenirCompteGuide() {
  if (RechCompteGuideRev.empty()) return;
  const std::string compte = RechCompteGuideRev;
  // Emptied before the search, so that the account of the guide is used for one return only and
  // does not move the cursor at later page changes.
  RechCompteGuideRev.clear();
  if (!LocaliserCompte(compte, false)) LocaliserCompte(compte, true);
}

// Runs after the tab has changed: FPagePrecedente still names the page left, Index the one
// entered. It may undo the change, prepares the page entered, takes back the ledger's results and
// ends by recording the page really shown. LancerModule also calls it with the current page, in
// which case nothing is being left.
void TFormBalance::SurChangementPage(int Index) {
  // A note kept in edition on the page left: the page stays.
  if (Index != FPagePrecedente && NoteGardeeSurLaPage(PageControlRevision->widget(FPagePrecedente))) {
    // The signal is blocked so that the way back is not taken for another page change.
    // FPageRefusee keeps the fact that the change was refused.
    const QSignalBlocker b(PageControlRevision);
    PageControlRevision->setCurrentIndex(FPagePrecedente);
    FPageRefusee = true;
    return;
  }
  // Leaving the balance on a collective line opens the collective's tab: its accounts are the lines the other
  // pages work on.
  if (Index != FPagePrecedente && FPagePrecedente == PageControlRevision->indexOf(TabSheetBalance) && QueryBALANCE &&
      QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() && TypeLigneCourante() == tlbCollectif)
    SelectionnerCollectif(Trim(Texte(*QueryBALANCE, "CPT_CODE")), true, true);
  QWidget* page = PageControlRevision->widget(Index);
  TFrameOutilsRevGrandLivre& f = *FrameOutilsRevGrandLivre;
  if (page == TabSheetGrandLivre) {
    if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty() || TypeLigneCourante() != tlbCompte) {
      // Setting the page emits currentChanged when the ledger is the page shown, so this method
      // runs again for the balance page and completes the change. The present run has nothing more
      // to do than explain.
      PageControlRevision->setCurrentWidget(TabSheetBalance);
      KelMessageDlg::Afficher("Aucun compte à afficher !", mtWarning, mbOKSeul);
      return;
    }
    // The ledger walks the account lines only.
    RefiltrerEnregistrements();
    // The options are set between the closing and the opening of the tables, so the ledger reads
    // once with all of them in force.
    f.FermerTables();
    {
      // The ledger's notes panel stays shut, without a signal, until the tables are open; it is
      // given the window's state after the account has been positioned.
      const QSignalBlocker b(f.CheckBoxAvance);
      f.SetCocherAvance(false);
    }
    // True for "Eviter" and also for "Uniquement", as any index other than 0 counts.
    f.EviterCptSolde = ComboBoxCptSoldes->currentIndex() != 0;
    f.SetAnalytique(GestionAnalytiqueActive());
    f.SetEcheancier(GestionEcheancesActive());
    f.SetDateBalance(RadioRevision->isChecked() ? tdbRevision : tdbCloture);
    // The ledger's own choices, kept by the window (AVANCEMENT) from one visit to the next.
    f.SetArreterDateRev(Avancement.AvaArreterDateRev);
    f.SetLettrage(Avancement.AvaLettrage);
    f.SetRequeteBalance(QueryBALANCE.get());
    // A combo without items has index -1, which is brought to 0.
    f.SetIndexExNote(std::max(0, ComboBoxExerciceNote->currentIndex()));
    f.ComparerFinExAnt = CheckBoxComparerFinExAnt->isChecked();
    f.OuvrirTables();
    RevenirCompteGuide();
    // The frame is told by hand that the account changed, so that it shows the lines of the one
    // the query is now on.
    f.SimulerDataSourceBALANCEDataChange();
    (f.ComboBoxChoixExercice->currentIndex() <= 1 ? f.DBGridLIGNE_ECRITURE : f.DBGridEcrNM1)->setFocus();
    // The window's "Avancé" is the ledger's too.
    f.SetCocherAvance(CheckBoxAvance->isChecked());
    if (CheckBoxAvance->isChecked()) {
      f.CheckBoxImprimerGL->setEnabled(CheckBoxImprimerGL->isEnabled());
      f.CheckBoxImprimerGL->setChecked(CheckBoxImprimerGL->isChecked());
    }
  } else if (FPagePrecedente == PageControlRevision->indexOf(TabSheetGrandLivre)) {
    // Back from the ledger: its marks are in the database, the balance shows them again on the same account; its
    // choices of lettering and revision date are kept, its exercise of notes becomes the window's.
    GarderChoixGrandLivre();
    if (f.IndexExNote >= 0 && f.IndexExNote < ComboBoxExerciceNote->count() &&
        f.IndexExNote != ComboBoxExerciceNote->currentIndex()) {
      // The handler is called explicitly, to reload the notes of the exercise chosen in the
      // ledger. The bounds tested above keep an index the combo does not have from being set.
      ComboBoxExerciceNote->setCurrentIndex(f.IndexExNote);
      ComboBoxExerciceNoteChange();
    }
    // Detached before ChangementFiltre, which would otherwise find the frame following and attach
    // it to the new query.
    f.SetRequeteBalance(nullptr);
    // The ledger may have written visas, transfers and new accounts, so counters, collectives and
    // tabs are renewed before the forced reading of the balance.
    Visas.Compteurs.Charger();
    ComptesCollectifs = ChargerComptesCollectifs();
    ConstruireOngletsCollectifs();
    ChangementFiltre(true);
    RafraichirNoeudsCycles();
  }
  if (page == TabSheetBalance) RevenirCompteGuide();
  if (page == TabSheetGuideRev) EntrerPageGuide();
  if (page == TabSheetGed) EntrerPageDocuments();
  // The page is read again because the steps above may have changed it. The filters act on the
  // balance and the ledger, and are disabled on the other pages.
  const QWidget* arrivee = PageControlRevision->currentWidget();
  ActiverFiltres(arrivee == TabSheetBalance || arrivee == TabSheetGrandLivre);
  FPagePrecedente = PageControlRevision->currentIndex();
}

void TFormBalance::LancerModule(const std::string& Commande) {
  // Words by which another module asks for an assistant. A word that is not in the table launches
  // none, and the handler of the current page is then run all the same.
  static const std::pair<const char*, TCodeORI> assistants[] = {
      {"CONTROLETVA", coTVA}, {"CET", coCET},       {"DAS2", coDAS2}, {"GESTIONIS", coGestionIS},
      {"ACOMPTEIS", coAcomptesIS}, {"TAXESALAIRE", coRTSA}, {"TGAP", coTGAP}, {"TVTS", coTVTS}};
  if (Commande == "GUIDEREVISION") {
    // The page change runs in every case, the guide page already shown included.
    if (PageControlRevision->currentWidget() == TabSheetGuideRev) SurChangementPage(PageControlRevision->currentIndex());
    else PageControlRevision->setCurrentWidget(TabSheetGuideRev);
    return;
  }
  for (const auto& [mot, code] : assistants)
    if (Commande == mot) LancerAssistantORI(code);
  SurChangementPage(PageControlRevision->currentIndex());
}

bool TFormBalance::Confirmer(const std::string& Question) {
  return KelMessageDlg::Afficher(Question, mtWarning, mbYesNo) == mrYes;
}

void TFormBalance::Avertir(const std::string& Texte) { KelMessageDlg::Afficher(Texte, mtWarning, mbOKSeul); }

// ---- Keys --------------------------------------------------------------------------------------------------------

bool TFormBalance::eventFilter(QObject* Objet, QEvent* Event) {
  // The filter sees the events of the grid, its viewport, the tree, the search box and the dossier
  // label before they do. Returning true consumes an event; everything else goes on to the base
  // class, so scrolling and cursor moves keep working.
  if (Objet == DBGridBALANCE->viewport() && Event->type() == QEvent::Wheel) {
    // The notes follow the balance once the wheel stops, not at each step; a closed balance passes it on.
    if (QueryBALANCE && QueryBALANCE->Active()) {
      // AppuiFleche means that the line has moved but the notes have not followed yet. It is
      // shared by the arrows and the wheel, and whichever comes first of a click, a released key
      // or the timer clears it and refreshes the notes.
      AppuiFleche = true;
      TimerScroll->start();
    }
    return TFicheBDD::eventFilter(Objet, Event);
  }
  if (Objet == LabelExercice && Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    // An exception must not leave an event handler, since Qt's event loop does not carry it.
    // Errors are therefore shown here, and EAbort, whose message has been given, is dropped.
    try {
      LabelRSAncClick();
    } catch (const EAbort&) {
      // Already said.
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
    return true;
  }
  if (Objet == DBGridBALANCE && Event->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(Event);
    const bool fleche = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
    // A held arrow repeats press and release: the notes follow once, when it is let go.
    if (!(fleche && k->isAutoRepeat())) {
      // Done at the release because the selection is settled then, whether it was changed by the
      // arrows, Shift or another key.
      AfficherTotauxSelection();
      if (fleche && AppuiFleche) {
        AppuiFleche = false;
        ApresDeplacementNotes();
      }
    }
  }
  if (Objet == DBGridBALANCE && Event->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    // The press is only noted: the grid still has to receive it to move its cursor.
    if (touche == Qt::Key_Up || touche == Qt::Key_Down) AppuiFleche = true;
  }
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* k = static_cast<QKeyEvent*>(Event);
  // Keys of the numeric keypad carry an extra modifier. With it removed, the keypad's plus, minus
  // and Enter act like those of the main keyboard.
  const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
  if (Objet == DBGridBALANCE && (m == Qt::NoModifier || m == Qt::ShiftModifier)) {
    // Shift reverses the meaning of R and S: without it the visa is put, with it the visa is taken
    // off.
    const bool sansShift = m == Qt::NoModifier;
    switch (k->key()) {
      case Qt::Key_R: BasculerVisaRevision(true, sansShift); return true;
      case Qt::Key_Plus:
        // On a line that is not a total the key is not consumed and goes on to the grid.
        if (!EstLigneTotal(TypeLigneCourante())) break;
        ReplierTotal(1);
        return true;
      case Qt::Key_Minus:
        if (!EstLigneTotal(TypeLigneCourante())) break;
        ReplierTotal(2);
        return true;
      case Qt::Key_S: BasculerVisaSupervision(true, sansShift); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        // As the double click, on the line and column of the cursor.
        if (!sansShift) break;
        ColEnCours = DBGridBALANCE->currentColumn();
        DBGridBALANCEDblClick(ColEnCours);
        return true;
      default: break;
    }
  }
  if (Objet == EditRacine && m == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
    // Outside the balance page Enter is consumed without effect, so it cannot reach a default
    // button of the window.
    if (PageControlRevision->currentWidget() != TabSheetBalance) return true;
    // The pending search is cancelled; it is either run right below or not needed, and must not
    // start again after the ledger has opened.
    TimerRecherche->stop();
    const std::string texte = EditRacine->text().toStdString();
    // The user may have walked through the results with the arrows. If the current line still
    // matches the typed text, it is opened as it is; a new search would jump back to the first
    // result.
    const bool repond = QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() &&
                        LigneRepondTexte(texte, Texte(*QueryBALANCE, "CPT_CODE"), Texte(*QueryBALANCE, "CPT_LIB"));
    if (!repond) TimerRechercheTimer();
    // The balance's double click: the ledger of an account, the tab of a collective.
    DBGridBALANCEDblClick(ColEnCours);
    return true;
  }
  if (Objet == TreeViewORI && m == Qt::NoModifier) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
      OuvrirNoeud(TreeViewORI->currentItem());
      return true;
    }
    // Escape in the tree does not close the window.
    if (k->key() == Qt::Key_Escape) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Handles the shortcuts that are valid for the whole window, from the most specific modifiers to
// the plain keys. What is not returned here goes to the base class, with the function keys doing
// both.
void TFormBalance::KeyDown(QKeyEvent* Event) {
  const Qt::KeyboardModifiers m = Event->modifiers() & ~Qt::KeypadModifier;
  const bool pageBalance = PageControlRevision->currentWidget() == TabSheetBalance;
  if (Event->key() == Qt::Key_Escape && m == Qt::NoModifier) {
    // Escape goes back one step at a time: from another page to the balance, from a collective's
    // tab to "Tous", and from there out of the window.
    if (!pageBalance) AfficherOngletBalance();
    else if (CycleSelectionne() == "*" && CollectifEnCours != OngletTous && TabControlCollectif->count() > 0)
      ChangerOngletCollectif(OngletTous);
    else reject();
    return;
  }
  const bool pageGL = PageControlRevision->currentWidget() == TabSheetGrandLivre;
  const bool compteCourant = QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() && TypeLigneCourante() == tlbCompte;
  const int touche = Event->key();
  // Ctrl+Alt+A, M, S: the notes of the shown page.
  if (m == (Qt::ControlModifier | Qt::AltModifier) && (touche == Qt::Key_A || touche == Qt::Key_M || touche == Qt::Key_S)) {
    // The key counts as handled when the notes accept the command; if not, the tests below still
    // see it.
    if (CommandeNoteClavier(touche)) return;
  }
  // Tests that Ctrl is among the modifiers, whereas the next group demands Ctrl alone.
  // Ctrl+Shift+H is taken here, Ctrl+Shift+N is not taken below.
  if ((m & Qt::ControlModifier) != 0) {
    switch (touche) {
      case Qt::Key_A:
        if (pageGL) {
          FrameOutilsRevGrandLivre->DBGridLIGNE_ECRITURE->selectAll();
          return;
        }
        break;
      case Qt::Key_S:
        if (pageBalance || pageGL) {
          MenuItemSaisieEcrituresClick();
          return;
        }
        break;
      case Qt::Key_V:
        if (CollerClavier()) return;
        break;
      case Qt::Key_H:
        MenuItemRechercheEcritureClick();
        return;
      case Qt::Key_Q:
        if ((pageBalance || pageGL) && AutoriserFonction("QGEN")) {
          MenuItemAntiBlanchimentClick();
          return;
        }
        break;
      default: break;
    }
  }
  if (m == Qt::ControlModifier) {
    switch (touche) {
      case Qt::Key_N:
        if (pageBalance) MenuItemNotesSurLeCompteClick();
        else if (pageGL) FrameOutilsRevGrandLivre->MenuItemNoteCompteClick();
        return;
      case Qt::Key_P:
        if (pageBalance || pageGL) MenuItemPlaquetteClick(true);
        return;
      case Qt::Key_T:
        if (pageBalance && compteCourant) MenuItemTransfertCompteClick();
        return;
      case Qt::Key_E:
        // The popup's shortcut of the tax-compliance review.
        if (pageBalance) MenuItemExamenConformiteClick();
        return;
      case Qt::Key_D:
        if (pageBalance && compteCourant) {
          // A calculation note under edition is validated before the documents of the account open
          // over it.
          if (PageControlNotes->isVisible() && PageControlNotes->currentWidget() == TabSheetNotesCalcul) FrameNteCalcul->Valider();
          OuvrirDocumentsCompte();
        } else if (pageGL && FrameOutilsRevGrandLivre->PanelDocuments->isVisibleTo(FrameOutilsRevGrandLivre)) {
          FrameOutilsRevGrandLivre->AfficherDocumentsCompte();
        }
        return;
      default: break;
    }
  }
  // The function keys go on to the controls after their command.
  if (m == Qt::NoModifier) {
    switch (touche) {
      case Qt::Key_F2:
        if (pageGL) MenuItemModificationIntituleClick();
        break;
      case Qt::Key_F3:
        // The account's ledger printed at once.
        if (pageGL) FrameOutilsRevGrandLivre->EditionGLSansEcran();
        break;
      case Qt::Key_F4:
        if (pageBalance) MenuItemPlanComptableClick();
        else if (pageGL && FrameOutilsRevGrandLivre->PanelGerer->isVisibleTo(FrameOutilsRevGrandLivre)) FrameOutilsRevGrandLivre->MenuItemPCClick();
        break;
      case Qt::Key_F9:
        if (pageBalance && compteCourant) MenuItemVentilationAnalytiqueClick();
        break;
      case Qt::Key_F10:
        if (pageBalance || pageGL) MenuItemSaisieEcrituresClick();
        break;
      default: break;
    }
  }
  if (m == Qt::ControlModifier) {
    switch (Event->key()) {
      case Qt::Key_Up:
        // The arrow keys obey the same limits as the two buttons, so the index stays within the
        // results.
        if (BitBtnPrecedent->isEnabled()) AfficherResultatRecherche(Recherche.FIdxRecherche - 1);
        return;
      case Qt::Key_Down:
        if (BitBtnSuivant->isEnabled()) AfficherResultatRecherche(Recherche.FIdxRecherche + 1);
        return;
      case Qt::Key_F:
        EditRacine->setFocus();
        EditRacine->selectAll();
        return;
      default: break;
    }
  }
  // F5 and F6: the previous or next node of the same level of the cycles tree (Shift: the first or last).
  if ((Event->key() == Qt::Key_F5 || Event->key() == Qt::Key_F6) && PageControlRevision->currentWidget() != TabSheetGrandLivre &&
      (m == Qt::NoModifier || m == Qt::ShiftModifier)) {
    QTreeWidgetItem* n = TreeViewORI->currentItem();
    if (n != nullptr) {
      QTreeWidgetItem* parent = n->parent();
      // The two helpers hide whether the node is a cycle or a child, so one piece of code walks
      // both levels.
      const auto nombre = [&] { return parent != nullptr ? parent->childCount() : TreeViewORI->topLevelItemCount(); };
      const auto noeud = [&](int I) { return parent != nullptr ? parent->child(I) : TreeViewORI->topLevelItem(I); };
      const int i = parent != nullptr ? parent->indexOfChild(n) : TreeViewORI->indexOfTopLevelItem(n);
      if (m == Qt::ShiftModifier) {
        // The tree's first node, or its last one as listed (the last child of the last cycle, deepest).
        QTreeWidgetItem* bout = TreeViewORI->topLevelItem(Event->key() == Qt::Key_F5 ? 0 : TreeViewORI->topLevelItemCount() - 1);
        while (Event->key() == Qt::Key_F6 && bout != nullptr && bout->childCount() > 0) bout = bout->child(bout->childCount() - 1);
        if (bout != nullptr) TreeViewORI->setCurrentItem(bout);
      } else {
        const int cible = Event->key() == Qt::Key_F5 ? i - 1 : i + 1;
        // At either end of the level nothing moves: F6 on the last of eight nodes aims at index 8,
        // which is outside 0 to 7.
        if (cible >= 0 && cible < nombre()) TreeViewORI->setCurrentItem(noeud(cible));
      }
    }
    return;
  }
  TFicheBDD::KeyDown(Event);
}

// ---- Situation panel ------------------------------------------------------------------------------------------

void TFormBalance::RadioGroupSituationClick() {
  // Applies a change between closing date and revision date: comparison box, column titles and
  // sort field, date of the ledger, then balance and result. The titles come before
  // ChangementFiltre because they may rename the sort field used in the query.
  if (Chargement) return;
  const bool revision = RadioRevision->isChecked();
  const bool visible = ComparerFinExAntVisible(revision, ExerciceNm1Existe, DateRevision(), FinExercice());
  CheckBoxComparerFinExAnt->setVisible(visible);
  if (!visible && CheckBoxComparerFinExAnt->isChecked()) {
    // The box's own handler calls this method; without the blocker, unticking it here would load
    // the balance a second time. The frame's copy is updated by hand for the same reason.
    const QSignalBlocker b(CheckBoxComparerFinExAnt);
    CheckBoxComparerFinExAnt->setChecked(false);
    FrameOutilsRevGrandLivre->ComparerFinExAnt = false;
  }
  AfficherColonnesSituation(revision ? 2 : 1);
  if (PageControlRevision->currentWidget() == TabSheetGrandLivre)
    FrameOutilsRevGrandLivre->SetDateBalance(revision ? tdbRevision : tdbCloture);
  ChangementFiltre(true);
  RafraichirSituation();
}

void TFormBalance::RafraichirSituation() {
  // Shows the result of the exercise for the chosen situation, the sign of outdated simulation
  // entries and the tree. Called after whatever may have changed amounts.
  const TResultatAffiche r = ResultatAffiche(ResultatExercice(RadioRevision->isChecked()));
  LabelResultat->setText(QString::fromStdString(r.Libelle));
  LabelMontantResultat->setText(QString::fromStdString(r.Montant));
  LabelMontantResultat->setStyleSheet(r.Bleu ? "color: rgb(0, 0, 255);" : "color: rgb(255, 0, 0);");
  ImageEcrSimu->setVisible(EcrituresSimulationARafraichir());
  // A cycle that gained (or lost) its moved accounts shows (or goes) while the cycles without any are hidden.
  if (CheckBoxMasquerCycleNonMvt->isChecked() && ChargerCyclesMouvementes() != LstCyclesMouv) ReconstruireArbreCycles();
  else RafraichirNoeudsCycles();
}

void TFormBalance::ColorerDateRevision() {
  QPalette p = ShapeDateRevision->palette();
  // Yellow marks a revision date beyond the end of the exercise; otherwise the theme's version of
  // white is used.
  p.setColor(QPalette::Window, RevisionApresFinExercice() ? Couleur("JAUNE_VR")
                                                          : CouleurQt(TGestionCouleur::AdapterCouleurTheme(clWhite)));
  ShapeDateRevision->setPalette(p);
}

void TFormBalance::AfficherColonnesSituation(int32_t Situation) {
  const TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // Sets the titles of the balance columns for the situation. It also fixes ColonnesSit, from
  // which AfficherTotauxSelection takes its captions.
  ColonnesSit = ColonnesSituation(Situation, CheckBoxComparerFinExAnt->isChecked(), DateRevision(), compta.LNMoinsRev(1),
                                  compta.LNMoinsRev(2));
  ImageSituation->setVisible(ColonnesSit.ImageSituation);
  // A sort on the N or N+1 balance follows the situation.
  const bool revision = Situation == 2;
  // A balance sorted on BAL_SOLDE_N at the closing date goes on sorted on BAL_SOLDE_N_REV at the
  // revision date, and the reverse. Otherwise the order would follow figures that are not on the
  // screen.
  for (const char* champ : {"BAL_SOLDE_N", "BAL_SOLDE_NP1"}) {
    const std::string rev = std::string(champ) + "_REV";
    if (revision && Tri.Champ == champ) Tri.Champ = rev;
    else if (!revision && Tri.Champ == rev) Tri.Champ = champ;
  }
  // A sorted column is recognised under either form of its field. It is widened at the revision
  // date, where the title is longer, and set to 88 otherwise. Without a field name, as for the N-1
  // and N-2 balances, the width is left alone.
  const auto titre = [&](int Colonne, const std::string& Texte, const char* Champ, int LargeurTriee) {
    QTableWidgetItem* t = DBGridBALANCE->horizontalHeaderItem(Colonne);
    if (t == nullptr) return;
    const bool trie = Champ != nullptr && (Tri.Champ == Champ || Tri.Champ == std::string(Champ) + "_REV");
    t->setText(QString::fromStdString(TitreTri(Texte, trie, Tri.Ordre)));
    if (Champ != nullptr) DBGridBALANCE->setColumnWidth(Colonne, trie && revision ? LargeurTriee : 88);
  };
  titre(colSoldeN, ColonnesSit.TitreN, "BAL_SOLDE_N", 115);
  titre(colSoldeNP1, ColonnesSit.TitreNP1, "BAL_SOLDE_NP1", 122);
  titre(colSoldeNM1, ColonnesSit.TitreNM1, nullptr, 0);
  titre(colSoldeNM2, ColonnesSit.TitreNM2, nullptr, 0);
}

void TFormBalance::XPBitBtnChoixAnneesNonMouvClick() {
  {
    // The dialog lives in its own block, so it is gone before the chosen years are read again and
    // the balance is filtered.
    TFormFiltreCompteNonMouv f(this);
    f.ShowModal();
  }
  AnneesNonMouv = LireAnneesNonMouvement();
  CheckBoxCompteNonMouv->setToolTip(QString::fromStdString(IndiceComptesNonMouv(AnneesNonMouv)));
  AppliquerFiltreCompte(cfNonMouv);
}

// Enables the search and the account filters for the pages that use them.
void TFormBalance::ActiverFiltres(bool Actif) {
  EditRacine->setEnabled(Actif);
  QPalette p = EditRacine->palette();
  // The background is set explicitly so that the disabled box looks disabled whatever palette it
  // had before.
  p.setColor(QPalette::Base, Actif ? palette().color(QPalette::Base) : palette().color(QPalette::Disabled, QPalette::Window));
  EditRacine->setPalette(p);
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBoxPositionnement, ComboBoxCptSoldes, ComboBoxCptRevises, ComboBoxCptSupervises,
                                                    CheckBoxCompteNonMouv, CheckBoxComptePtSuspens, CheckBoxAvance, GroupBoxComptes})
    if (w != nullptr) w->setEnabled(Actif);
}

void TFormBalance::AfficherProgressionVisas() {
  if (!Visas.Compteurs.Charge()) return;
  const std::string cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  // A cycle without counters leaves the bars as they were.
  if (Visas.Compteurs.Chercher(cycle) == nullptr) return;
  const TProgressionVisas p = ProgressionVisas(Visas.Compteurs, cycle, SuffixeChamp);
  const auto montrer = [](const TBarreProgression& B, QProgressBar* Barre, QLabel* Pct) {
    Barre->setVisible(B.Visible);
    Pct->setVisible(B.Visible);
    // For a bar that is not shown, the values are not touched.
    if (!B.Visible) return;
    Barre->setMaximum(B.Maximum);
    Barre->setValue(B.Position);
    Barre->setFormat(QString::fromStdString(B.Texte));
    Pct->setText(QString::fromStdString(B.Pourcentage));
  };
  montrer(p.Revises, ProgressBarRevises, LabelPctRevises);
  montrer(p.Supervises, ProgressBarSupervises, LabelPctSupervises);
}

// ---- Account filters ----------------------------------------------------------------------------------------

TLigneFiltre TFormBalance::LigneFiltreCourante() {
  // Gathers what the filters need to know of the current record, which must exist. It serves both
  // the record filter and the search for the line to stay on, so the two judge a line in the same
  // way.
  TMemTable& q = *QueryBALANCE;
  const std::string& s = SuffixeChamp;
  const std::string r = RadioRevision->isChecked() ? "_REV" : "";
  TLigneFiltre l;
  l.Type = TypeLigneBalance(q, Selection.OngletTous());
  l.CptCode = Texte(q, "CPT_CODE");
  l.Solde = Montant(q, "BAL_SOLDE_N" + r);
  l.BalRev = Trim(Texte(q, "BAL_REV" + s));
  l.ColCodeSup = Texte(q, "COL_CODE_SUP" + s);
  l.Revise = Drapeau(q, "REVISE" + s);
  l.Supervise = Drapeau(q, "SUPERVISE" + s);
  TBalanceAnterieure& cache = DataModuleBDDCompta().BalanceAnterieure();
  // The history that tells whether a line has moved: one entry for an account, one for a
  // collective if found, none for a total.
  std::vector<TAnteriorite> comptes;
  if (l.Type == tlbCompte) comptes.push_back(cache.AnterioriteCompte(l.CptCode));
  else if (l.Type == tlbCollectif)
    if (const TAnteriorite* a = AnterioriteCol.Chercher(l.CptCode, cache)) comptes.push_back(*a);
  // The suspense points are those of the working exercise, in the list for N or for N+1.
  l.PointSuspens = (SuffixeChamp.empty() ? ListesNotes.CptSuspensN : ListesNotes.CptSuspensNP1).count(l.CptCode) > 0;
  l.NonMouvemente = CompteNonMouvemente(l.Type, Montant(q, "BAL_DEBIT_N"), Montant(q, "BAL_CREDIT_N"), Montant(q, "BAL_DEBIT_N_REV"),
                                        Montant(q, "BAL_CREDIT_N_REV"), comptes, AnneesNonMouv);
  return l;
}

void TFormBalance::FiltrerEnregistrements() {
  // The controls are read when a record is tested and not when the filter is installed. Applying
  // the filter again is therefore enough to take a new state into account, without another query.
  QueryBALANCE->SetOnFilterRecord([this](TMemTable&, bool& Accept) {
    TFiltreEnregistrement f;
    f.EviterNonMouv = CheckBoxCompteNonMouv->isChecked();
    f.PtSuspens = CheckBoxComptePtSuspens->isChecked();
    // The set of suspense accounts is built only when its box is ticked, as this code runs for
    // each record.
    if (f.PtSuspens) f.CptSuspens = ComptesEnSuspens(ListesNotes);
    f.CbRevises = ComboBoxCptRevises->currentIndex();
    f.CbSupervises = ComboBoxCptSupervises->currentIndex();
    f.PageGrandLivre = PageControlRevision->currentWidget() == TabSheetGrandLivre;
    f.Visas = &Visas.Listes;
    Accept = AccepterLigneBalance(f, LigneFiltreCourante());
  });
  QueryBALANCE->SetFiltered(true);
}

// The record filter applied again to the opened balance, on the same account when it still passes.
void TFormBalance::RefiltrerEnregistrements() {
  if (!QueryBALANCE || !QueryBALANCE->Active()) return;
  const std::string code = QueryBALANCE->IsEmpty() ? std::string() : Texte(*QueryBALANCE, "CPT_CODE");
  // Turning the filter off and on makes it run again over the records already read. The account is
  // noted beforehand because this loses the position.
  QueryBALANCE->SetFiltered(false);
  QueryBALANCE->SetFiltered(true);
  if (!code.empty() && !QueryBALANCE->IsEmpty()) QueryBALANCE->Locate("CPT_CODE", {Variant(code)}, TLocateOptions());
  RemplirGrille();
}

// Applies one filter and keeps the user near the line he was on. That line may be about to
// disappear, so before the filter acts the present lines are listed and the one to go to is chosen
// among them by LigneCibleFiltre, from the current index.
void TFormBalance::AppliquerFiltreCompte(TControleFiltre Controle) {
  if (Chargement) return;
  // The lambda is called at once: choix is the number it returns, the combo's index or 1 and 0 for
  // a box.
  const auto choix = [&]() -> int32_t {
    switch (Controle) {
      case cfSoldes: return ComboBoxCptSoldes->currentIndex();
      case cfRevises: return ComboBoxCptRevises->currentIndex();
      case cfSupervises: return ComboBoxCptSupervises->currentIndex();
      case cfNonMouv: return CheckBoxCompteNonMouv->isChecked() ? 1 : 0;
      case cfPtSuspens: return CheckBoxComptePtSuspens->isChecked() ? 1 : 0;
    }
    return 0;
  }();
  std::string courant, cible, collectif;
  if (QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty()) {
    courant = Texte(*QueryBALANCE, "CPT_CODE");
    // A collective line of "Tous" is sought again first: it may stay when its own figures do not pass.
    if (TypeLigneCourante() == tlbCollectif) collectif = courant;
    // The lines of the balance as it stands, the non-moved box's own state left out of its record filter.
    std::vector<TLigneFiltre> lignes;
    const int position = QueryBALANCE->RecNo();
    const bool filtre = QueryBALANCE->Filtered();
    // The boxes act through the record filter, which already reads their new state: the lines without it.
    const bool sansFiltre = Controle == cfNonMouv || Controle == cfPtSuspens;
    if (sansFiltre) QueryBALANCE->SetFiltered(false);
    int32_t indice = 0;
    for (QueryBALANCE->First(); !QueryBALANCE->Eof(); QueryBALANCE->Next()) {
      lignes.push_back(LigneFiltreCourante());
      // The index of the current account within the list, from which the search for a line that
      // passes starts.
      if (lignes.back().CptCode == courant) indice = static_cast<int32_t>(lignes.size()) - 1;
    }
    // With the record filter back on, record numbers no longer mean the same lines, so the
    // position is not restored; the account is looked for by its code further down. If the filter
    // was left alone, the number still holds.
    if (sansFiltre) QueryBALANCE->SetFiltered(filtre);
    else QueryBALANCE->SetRecNo(position);
    // A negative answer means that no line passes; the present account is then sought again, by
    // partial key.
    const int32_t i = LigneCibleFiltre(static_cast<int32_t>(lignes.size()), indice, [&](int32_t I) {
      return CompteRespecteFiltre(Controle, choix, lignes[static_cast<size_t>(I)]);
    });
    cible = i >= 0 ? lignes[static_cast<size_t>(i)].CptCode : courant;
  }
  if (Controle == cfNonMouv) {
    // This box acts in the record filter alone, so the rows already read are enough.
    RefiltrerEnregistrements();
  } else {
    // The suspense points read again with the query: notes may have been written elsewhere meanwhile.
    ChangementFiltre(Controle == cfPtSuspens && CheckBoxComptePtSuspens->isChecked());
  }
  if (!collectif.empty() && cible != collectif) {
    // The collective is tried with its exact code. If it has gone, the target is sought by partial
    // key, which accepts the nearest account beginning with that code.
    if (!LocaliserCompte(collectif, false)) LocaliserCompte(cible, true);
  } else if (!cible.empty()) {
    LocaliserCompte(cible, true);
  }
}

// ---- Sort and class totals ------------------------------------------------------------------------------------

std::string TFormBalance::ChampColonne(int Colonne) const {
  // Gives the sort field of a column for the current exercise and situation; an empty text means
  // the column cannot be sorted. At the revision date of N+1, colCollab gives COL_CODE_REV_NP1 and
  // colDebitN gives BAL_DEBIT_N_REV. The marks column sorts on two fields, supervision first.
  const std::string& s = SuffixeChamp;
  const std::string r = RadioRevision->isChecked() ? "_REV" : "";
  switch (Colonne) {
    case colCyc: return "CYC_CODE";
    case colCompte: return "CPT_CODE";
    case colLibelle: return "CPT_LIB";
    case colRv: return "SUPERVISE" + s + ";REVISE" + s;
    case colCollab: return "COL_CODE_REV" + s;
    case colSuperv: return "COL_CODE_SUP" + s;
    case colDebitN: return "BAL_DEBIT_N" + r;
    case colCreditN: return "BAL_CREDIT_N" + r;
    case colSoldeN: return "BAL_SOLDE_N" + r;
    case colSoldeNP1: return "BAL_SOLDE_NP1" + r;
    default: return std::string();
  }
}

// Sorts on the clicked column. The titles are redone with the sort marker and their widths, then
// the balance is read again in the new order. The previous search is dropped, as its results
// followed the old order.
void TFormBalance::DBGridBALANCETitleClick(int Colonne) {
  const std::string champ = ChampColonne(Colonne);
  if (champ.empty()) return;
  // On the full "Tous" view the cycle column is not offered for sorting.
  if (Colonne == colCyc && CycleSelectionne() == "*" && CollectifEnCours == OngletTous) return;
  EffacerRecherche(true);
  CliquerTitreTri(Tri, champ);
  for (int c = 0; c < NbColonnes; ++c) {
    QTableWidgetItem* titre = DBGridBALANCE->horizontalHeaderItem(c);
    if (titre == nullptr) continue;
    // The title before the change shows which column was sorted until now: if removing the marker
    // alters the text, the column was the sorted one and gets its normal width back. Other columns
    // keep the width the user may have given them.
    const std::string avant = titre->text().toStdString();
    const bool trie = c == Colonne;
    titre->setText(QString::fromStdString(TitreTri(avant, trie, Tri.Ordre)));
    QFont police = titre->font();
    police.setBold(trie);
    titre->setFont(police);
    if (trie) {
      if (Tri.Champ == "CYC_CODE") DBGridBALANCE->setColumnWidth(c, 43);
      else if (c == colRv) DBGridBALANCE->setColumnWidth(c, 39);
      else if (Tri.Champ == "BAL_SOLDE_N_REV") DBGridBALANCE->setColumnWidth(c, 115);
      else if (Tri.Champ == "BAL_SOLDE_NP1_REV") DBGridBALANCE->setColumnWidth(c, 122);
    } else if (TitreSansMarqueur(avant) != avant) {
      if (c == colCyc) DBGridBALANCE->setColumnWidth(c, 22);
      else if (c == colRv || c == colNt || c == colNtMoins) DBGridBALANCE->setColumnWidth(c, 18);
      else if (c == colSoldeN || c == colSoldeNP1 || c == colDebitN || c == colCreditN) DBGridBALANCE->setColumnWidth(c, 88);
    }
  }
  // Class totals make sense in account order only, so another sort takes them off, silently to
  // avoid a second reload, and forgets the folds.
  if (CheckBoxTotalisation->isChecked() && Tri.Champ != "CPT_CODE") {
    const QSignalBlocker b(CheckBoxTotalisation);
    CheckBoxTotalisation->setChecked(false);
    Selection.TotauxReplies.clear();
  }
  ChangementFiltre(true);
}

void TFormBalance::CheckBoxTotalisationClick() {
  // With the totals gone, the folds would hide accounts that no line could unfold any more.
  if (!CheckBoxTotalisation->isChecked()) Selection.TotauxReplies.clear();
  if (PageControlRevision->currentWidget() != TabSheetBalance) return;
  const bool totalisation = CheckBoxTotalisation->isChecked();
  // Totals require the account order. If another sort is in force, the click on the account title
  // is simulated, and that click reloads the balance itself; otherwise the reload is asked for
  // directly.
  if (Tri.Champ != "CPT_CODE") {
    DBGridBALANCETitleClick(colCompte);
    // The title click takes the box off for any other key; the account order keeps it.
    if (totalisation && !CheckBoxTotalisation->isChecked()) {
      const QSignalBlocker b(CheckBoxTotalisation);
      CheckBoxTotalisation->setChecked(true);
      ChangementFiltre(true);
    }
  } else {
    ChangementFiltre(true);
  }
}

// Unfolds (1), folds (2) or toggles (3) the total of the current line. The folded codes go into
// the balance's filter, so a change of the list is followed by ChangementFiltre; a request that
// changes nothing returns before it.
void TFormBalance::ReplierTotal(int Mode) {
  if (!QueryBALANCE || !QueryBALANCE->Active() || QueryBALANCE->IsEmpty() || !EstLigneTotal(TypeLigneCourante())) return;
  const std::string code = Trim(Texte(*QueryBALANCE, "CPT_CODE"));
  // The customer and supplier totals do not fold.
  if (code.empty() || code == "C" || code == "F") return;
  std::vector<std::string>& r = Selection.TotauxReplies;
  const auto it = std::find(r.begin(), r.end(), code);
  const bool replie = it != r.end();
  // The list is kept sorted: folding "2" when "1" and "40" are folded gives "1", "2", "40". The
  // same set of folds thus gives the same filter text, whatever order they were made in.
  if (replie && (Mode == 1 || Mode == 3)) r.erase(it);
  else if (!replie && (Mode == 2 || Mode == 3)) r.insert(std::lower_bound(r.begin(), r.end(), code), code);
  else return;
  // The line is checked by its label after the reload, because the label tells a total from
  // another line with the same code.
  const std::string lib = Texte(*QueryBALANCE, "LIB");
  ChangementFiltre(false);
  if (QueryBALANCE && QueryBALANCE->Active() && Texte(*QueryBALANCE, "LIB") != lib) {
    QueryBALANCE->Locate("LIB", {Variant(lib)}, TLocateOptions());
    PositionnerGrille();
  }
}

void TFormBalance::ChargerTotauxAnterieursFenetre() {
  TContexteTotauxAnterieurs c;
  c.Totalisation = CheckBoxTotalisation->isChecked();
  c.Cycle = Selection.Cycle;
  c.TousCyclesAutreOnglet = Selection.TousCycles() && !Selection.OngletTous();
  // The previous years are stopped at the month of the revision, unless the comparison with the
  // previous year-end is asked for.
  c.MoisRevision = RadioRevision->isChecked() && !CheckBoxComparerFinExAnt->isChecked();
  ChargerTotauxAnterieurs(LstTotal, c);
}

// ---- Collective tabs ------------------------------------------------------------------------------------------

void TFormBalance::ConstruireOngletsCollectifs() {
  // The tabs belong to the balance page. On another page the method does nothing, and they are
  // rebuilt on the way back.
  if (Chargement || PageControlRevision->currentWidget() != TabSheetBalance) return;
  // Removing and adding tabs changes the current one each time; the flag keeps those changes from
  // filtering the balance.
  FRemplissageOnglets = true;
  while (TabControlSousCollectif->count() > 0) TabControlSousCollectif->removeTab(0);
  // Collectives are shown across all cycles, so a selected cycle has no tabs at all.
  if (CycleSelectionne() != "*") {
    while (TabControlCollectif->count() > 0) TabControlCollectif->removeTab(0);
    TabControlCollectif->hide();
    TabControlSousCollectif->hide();
    FRemplissageOnglets = false;
    return;
  }
  // Without tabs yet, the collective shown last (the saved one at opening).
  std::string garder = CollectifEnCours;
  if (garder.empty()) garder = OngletTous;
  Onglets = ChargerOngletsCollectifs();
  while (TabControlCollectif->count() > 0) TabControlCollectif->removeTab(0);
  for (const std::string& o : Onglets.Onglets) TabControlCollectif->addTab(QString::fromStdString(o));
  TabControlCollectif->show();
  FRemplissageOnglets = false;
  // The balance is not filtered here: the callers load it themselves once the tabs are in place.
  SelectionnerCollectif(garder, false, true);
}

// A tab chosen: the collective left is kept while the balance follows the new one.
void TFormBalance::ChangerOngletCollectif(const std::string& Nom) {
  // The collective being left is remembered for the time of the reload, where ChangementFiltre
  // uses it to stop on that collective's line in "Tous". The structure below empties it on every
  // way out, exceptions included, so a later reload does not use it.
  AncienCollectif = CollectifEnCours;
  struct TFin {
    std::string& Ancien;
    ~TFin() { Ancien.clear(); }
  } fin{AncienCollectif};
  SelectionnerCollectif(Nom, true, true);
}

// Makes a collective the current one. The function of the same name in the namespace works out the
// tab and sub-tabs, and this method applies them to the widgets. Refiltrer says whether the
// balance must follow; ReconstruireSousOnglets is false when a sub-tab was clicked, so that the
// row under the mouse is not rebuilt.
void TFormBalance::SelectionnerCollectif(const std::string& Nom, bool Refiltrer, bool ReconstruireSousOnglets) {
  const TSelectionCollectif s = kel::SelectionnerCollectif(Onglets, Nom);
  FRemplissageOnglets = true;
  if (s.Onglet < TabControlCollectif->count()) TabControlCollectif->setCurrentIndex(s.Onglet);
  if (ReconstruireSousOnglets) {
    while (TabControlSousCollectif->count() > 0) TabControlSousCollectif->removeTab(0);
    for (const std::string& so : s.SousOnglets) TabControlSousCollectif->addTab(QString::fromStdString(so));
  }
  if (s.SousOnglet >= 0) {
    // The sub-tabs as they stand: the wanted one, else the first.
    int i = 0;
    for (int j = 0; j < TabControlSousCollectif->count(); ++j)
      if (TabControlSousCollectif->tabText(j).toStdString() == Nom) i = j;
    // Freshly built sub-tabs match the computed index; the search by text above is for a row left
    // as it was.
    if (ReconstruireSousOnglets) i = s.SousOnglet;
    TabControlSousCollectif->setCurrentIndex(i);
    CollectifEnCours = TabControlSousCollectif->tabText(i).toStdString();
  } else {
    CollectifEnCours = s.CollectifEnCours;
  }
  TabControlSousCollectif->setVisible(TabControlSousCollectif->count() > 0);
  FRemplissageOnglets = false;
  // The class and sub-class of a collective are unfolded to show its accounts.
  if (CheckBoxTotalisation->isChecked() && !Selection.TotauxReplies.empty() && s.SousOnglet >= 0 && CollectifEnCours != "40" &&
      CollectifEnCours != "41") {
    // For the collective "411" the folds "4" and "41" are removed from the list, and the others
    // stay.
    auto& r = Selection.TotauxReplies;
    r.erase(std::remove_if(r.begin(), r.end(),
                           [&](const std::string& T) { return T == CollectifEnCours.substr(0, 1) || T == CollectifEnCours.substr(0, 2); }),
            r.end());
  }
  if (!Refiltrer) return;
  // Sorting by cycle is not offered on "Tous", so coming back to it with that sort switches to the
  // account order. The title click then does the reload itself.
  if (CollectifEnCours != OngletTous || Tri.Champ != "CYC_CODE") ChangementFiltre(false);
  else DBGridBALANCETitleClick(colCompte);
}

// ---- Quick search -----------------------------------------------------------------------------------------------

void TFormBalance::EditRacineChange() {
  TimerRecherche->stop();
  // The old results go at once but the text stays, as it has just been typed. The timer is stopped
  // before and started after, which gives the full delay from this last key.
  EffacerRecherche(false);
  TimerRecherche->start();
}

void TFormBalance::EffacerRecherche(bool EffacerSaisie) {
  Recherche.Effacer();
  BitBtnPrecedent->setEnabled(false);
  BitBtnSuivant->setEnabled(false);
  StaticTextRecherche->clear();
  if (EffacerSaisie && !EditRacine->text().isEmpty()) {
    // Clearing the box would otherwise start the timer and search for an empty text.
    const QSignalBlocker b(EditRacine);
    EditRacine->clear();
  }
}

void TFormBalance::TimerRechercheTimer() {
  TimerRecherche->stop();
  const std::string texte = EditRacine->text().toStdString();
  // The position counts from 1, and 0 means that the text has no label marker. Without a marker
  // the text is an account number, and the balance moves to the first account beginning with it.
  // With one, the labels are searched, unless the marker is the last character and nothing follows
  // it.
  const size_t marqueur = static_cast<size_t>(PosiCarIntitule(texte));
  if (marqueur == 0) {
    // Moving to the account may change the cycle or the tab and so reload the balance, which would
    // wipe the text being typed. The flag is lowered on both ways out.
    NePasEffacerRecherche = true;
    try {
      PositionnerCompte(texte, true);
    } catch (...) {
      NePasEffacerRecherche = false;
      throw;
    }
    NePasEffacerRecherche = false;
    return;
  }
  // The bar shows for the label search, and goes even when it fails.
  ProgressBarRecherche->setValue(0);
  PanelProgressBar->show();
  struct TFinBarre {
    QWidget* Panneau;
    ~TFinBarre() { Panneau->hide(); }
  } finBarre{PanelProgressBar};
  if (marqueur == texte.size()) return;
  TSelectionBalance s = Selection;
  // The search runs its own query with a filter built for it from a copy of the selection, in the
  // order of the current sort.
  const std::string filtre = FFiltreAffichagePrecedent.empty() ? std::string() : ConstruireFiltreBalance(s, true);
  Recherche.SurDebutProgression = [this](int32_t Maximum) {
    ProgressBarRecherche->setMaximum(Maximum);
    ProgressBarRecherche->setValue(0);
  };
  Recherche.SurProgression = [this] { ProgressBarRecherche->setValue(ProgressBarRecherche->value() + 1); };
  const bool trouve = Recherche.Rechercher(texte, filtre, Tri);
  // The first result is shown, or -2 is passed when nothing was found; the buttons and the counter
  // are brought up to date either way.
  AfficherResultatRecherche(trouve ? 0 : -2);
}

void TFormBalance::AfficherResultatRecherche(int32_t Index) {
  // An empty code means there is nothing to move to. Otherwise the account is reached with the
  // same protection of the search as in TimerRechercheTimer.
  const std::string code = Recherche.Afficher(Index);
  if (!code.empty()) {
    NePasEffacerRecherche = true;
    try {
      PositionnerCompte(code, false);
    } catch (...) {
      NePasEffacerRecherche = false;
      throw;
    }
    NePasEffacerRecherche = false;
  }
  BitBtnPrecedent->setEnabled(Recherche.PrecedentActif());
  BitBtnSuivant->setEnabled(Recherche.SuivantActif());
  StaticTextRecherche->setText(QString::fromStdString(Recherche.Compteur()));
}

// Answers false for a closed balance or an empty code, which would match anything with a partial
// key. The grid moves when the account is found and stays otherwise.
bool TFormBalance::LocaliserCompte(const std::string& Compte, bool Partiel) {
  if (!QueryBALANCE || !QueryBALANCE->Active() || Compte.empty()) return false;
  const bool trouve = QueryBALANCE->Locate("CPT_CODE", {Variant(Compte)}, Partiel ? TLocateOptions(loPartialKey) : TLocateOptions());
  if (trouve) PositionnerGrille();
  return trouve;
}

// Reaches an account wherever it is: first in the selected cycle, then in "Tous" on the tab of its
// collective. Both moves reload the balance, so the account is located last.
bool TFormBalance::PositionnerCompte(const std::string& Compte, bool Partiel) {
  if (!QueryBALANCE || !QueryBALANCE->Active()) return false;
  if (CycleSelectionne() != "*" && LocaliserCompte(Compte, true)) return true;
  if (CycleSelectionne() != "*") SelectionnerCycle("*");
  // The account's collective tab.
  std::string collectif;
  // With a partial code the first account that begins with it decides: "4011" takes the collective
  // of 401100. Otherwise the codes must be equal.
  for (const auto& [code, c] : ComptesCollectifs)
    if (Partiel ? code.rfind(Compte, 0) == 0 : code == Compte) {
      collectif = c.Collectif;
      break;
    }
  if (!collectif.empty() && collectif != CollectifEnCours && TabControlCollectif->count() > 0) SelectionnerCollectif(collectif, true, true);
  const bool trouve = LocaliserCompte(Compte, Partiel);
  // On the ledger page the frame has to show the lines of the account just reached.
  if (PageControlRevision->currentWidget() == TabSheetGrandLivre) FrameOutilsRevGrandLivre->SimulerDataSourceBALANCEDataChange();
  return trouve;
}

void TFormBalance::TimerScrollTimer() {
  TimerScroll->stop();
  // A click or a released arrow may have refreshed the notes before the timer ran; there is
  // nothing left to do then.
  if (!AppuiFleche) return;
  AppuiFleche = false;
  ApresDeplacementNotes();
  AfficherTotauxSelection();
}

bool TFormBalance::event(QEvent* Event) {
  // The activation is handled before the base class sees the event, and the event is passed on in
  // every case. Exceptions are stopped here because they must not cross Qt's event loop.
  if (Event->type() == QEvent::WindowActivate || Event->type() == QEvent::WindowDeactivate) {
    // A refresh that fails is said; the window goes on as it was.
    try {
      if (Event->type() == QEvent::WindowActivate) FormActivate();
      else FormDeactivate();
    } catch (const EAbort&) {
      // Already said.
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  }
  return TFicheBDD::event(Event);
}

void TFormBalance::FormActivate() {
  // Activation events also arrive before the opening, during it and while the window closes its
  // companions; the balance is not in a state to be refreshed at those moments.
  if (!FOuvert || Chargement || FFerme || !QueryBALANCE || !QueryBALANCE->Active()) return;
  MenuItemCollerEcriture->setEnabled(AutoriserFonction("CSAI"));
  // A note saved in another window since the window was left.
  if (NbNotesCompteVisibles() != NbFenetreNoteCompte) {
    // The number of note windows differs from the one counted on leaving, so one was opened or
    // closed. The page shown decides what is read again.
    if (PageControlRevision->currentWidget() == TabSheetBalance) {
      RafraichirNotesCompte();
      ChangementFiltre(true);
      RafraichirNoeudsCycles();
    } else if (PageControlRevision->currentWidget() == TabSheetGrandLivre) {
      FrameOutilsRevGrandLivre->RafraichirAffichageNoteCompte();
    }
  }
  if (NbEditeursRTFVisibles() != NbFenetreNoteCycle) RafraichirNoeudsCycles();
  // Notes to recipients may have been written in the meantime, so the tabs and their icons are
  // renewed at each return.
  ChargerDestinatairesNotes();
  ChargerOngletsDestinataires();
}

// The recipients' table has its own suffix: "P1" turns DN_N into DN_NP1. It is not interchangeable
// with SuffixeChamp.
std::string TFormBalance::SuffixeChampNote() { return RevisionApresFinExercice() ? "P1" : ""; }

void TFormBalance::ChargerDestinatairesNotes() {
  const std::string suffixe = SuffixeChampNote();
  const std::string champ = "DN_N" + suffixe;
  // Keeps the codes of the recipients whose note of the working exercise is not blank; the tab
  // icons are drawn from this set. The suffix is recorded with it, so that a change of exercise is
  // noticed later.
  LstNoteDestinataire.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DN_CODE, " + champ + " FROM DESTINATAIRE_NOTE");
  for (q->First(); !q->Eof(); q->Next())
    if (!Trim(q->FieldByName(champ).AsString()).empty()) LstNoteDestinataire.insert(Trim(q->FieldByName("DN_CODE").AsString()));
  DernierSuffixeUtilise = suffixe;
}

void TFormBalance::ChargerOngletsDestinataires() {
  // Filling the tabs changes the current one, and that signal opens the note editor. Without the
  // blocker each refresh would open a note.
  const QSignalBlocker b(TabControlAppelNote);
  while (TabControlAppelNote->count() > 0) TabControlAppelNote->removeTab(0);
  DnCodes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DN_CODE, DN_LIB FROM DESTINATAIRE_NOTE ORDER BY DN_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName("DN_CODE").AsString());
    TabControlAppelNote->addTab(QString::fromStdString(Trim(q->FieldByName("DN_LIB").AsString())));
    if (std::find(DnCodes.begin(), DnCodes.end(), code) == DnCodes.end()) DnCodes.push_back(code);
    // The tab carries the recipient's code as data, since its text is a label from which the code
    // could not be found again.
    TabControlAppelNote->setTabData(TabControlAppelNote->count() - 1, QString::fromStdString(code));
  }
  TabControlAppelNoteGetImageIndex();
}

void TFormBalance::TabControlAppelNoteGetImageIndex() {
  // The working exercise moved since the lists were read: read them again.
  if (SuffixeChampNote() != DernierSuffixeUtilise) ChargerDestinatairesNotes();
  static const QIcon note = QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
  for (int i = 0; i < TabControlAppelNote->count(); ++i) {
    const std::string code = TabControlAppelNote->tabData(i).toString().toStdString();
    TabControlAppelNote->setTabIcon(i, LstNoteDestinataire.count(code) > 0 ? note : QIcon());
  }
}

void TFormBalance::TabControlAppelNoteChange(int Index) {
  // The index is negative when the last tab is removed.
  if (Index < 0 || Index >= TabControlAppelNote->count()) return;
  const std::string code = TabControlAppelNote->tabData(Index).toString().toStdString();
  try {
    AppelerEditeurNote(code, std::string(), RevisionApresFinExercice() ? 10 : 0);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

void TFormBalance::LabelRSAncClick() {
  // Nothing opens on a blocked dossier. After the sheet the header is redrawn, as the name or the
  // dates may have been changed there.
  if (!VerifierDossierNonBloque(true, true)) return;
  TDossier dossier;
  dossier.SetDosCode(CodeDossierEnCours());
  dossier.Executer();
  AfficherEntete();
}

void TFormBalance::FormDeactivate() {
  if (!FOuvert || Chargement || FFerme) return;
  // The numbers of open note windows are taken on leaving, and FormActivate compares them on
  // return. The account's notes are then stored and shown as stored.
  NbFenetreNoteCompte = NbNotesCompteVisibles();
  NbFenetreNoteCycle = NbEditeursRTFVisibles();
  NbFenetreNoteDestinataire = NbFenetreNoteCycle;
  ValiderNotesCompte();
  RafraichirNotesCompte();
}

// ---- Refreshes ----------------------------------------------------------------------------------------------

void TFormBalance::MenuItemRafraichirClick() {
  // The markers, collectives and counters are read before the forced ChangementFiltre, which draws
  // from them; the captions and the result come after it.
  if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  ChargerDocumentsComptes(Marqueurs, DebutExercice());
  ComptesCollectifs = ChargerComptesCollectifs();
  Visas.Compteurs.Charger();
  if (CycleSelectionne() == "*") ConstruireOngletsCollectifs();
  ChargerNotesNM1();
  ChangementFiltre(true);
  RafraichirNoeudsCycles();
  RafraichirSituation();
}

void TFormBalance::RafraichirBalance() {
  // The ledger windows can still call through their subscription while this window closes.
  // Otherwise the page shown is refreshed, with the result in all cases.
  if (FFerme) return;
  if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  if (PageControlRevision->currentWidget() == TabSheetBalance) {
    ComptesCollectifs = ChargerComptesCollectifs();
    Visas.Compteurs.Charger();
    if (CycleSelectionne() == "*") ConstruireOngletsCollectifs();
    ChangementFiltre(true);
  } else if (PageControlRevision->currentWidget() == TabSheetGrandLivre) {
    TFrameOutilsRevGrandLivre& f = *FrameOutilsRevGrandLivre;
    if (f.CocherAvance()) f.RafraichirNotes();
    f.RafraichirAffichage(true);
  }
  RafraichirSituation();
}

void TFormBalance::RafraichirSiDispo(const std::string& Compte) {
  // While another modal window is open the balance must not come to the front, and outside the
  // balance page there is nothing to refresh here.
  if (QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != this) return;
  if (PageControlRevision->currentWidget() != TabSheetBalance) return;
  raise();
  activateWindow();
  const std::string courant = QueryBALANCE && QueryBALANCE->Active() && !QueryBALANCE->IsEmpty() ? Texte(*QueryBALANCE, "CPT_CODE") : "";
  // The account asked for may be outside the current cycle or filters. This is said, and the
  // refresh is done all the same on the line that was current.
  if (!Compte.empty() && Compte != courant && !LocaliserCompte(Compte, false)) Avertir("Compte non présent dans la sélection en cours ! ");
  Visas.Compteurs.Charger();
  ChangementFiltre(true);
  RafraichirNoeudsCycles();
}

void TFormBalance::ChargerOrdreColonnes() {
  if (NbColonnes < 5) return;
  std::string sauve = KELRegistre::Lire(HKEY_CURRENT_USER, CleFenetre, "ColonnesID");
  if (sauve.empty()) sauve = ColonnesIDDefaut;
  // Gives the logical numbers in the order wanted from position 4 on; a user who saved nothing
  // gets the default order.
  OrdreColonnesAppliquees = OrdreColonnes(sauve, NbColonnes - 1);
  QHeaderView* entete = DBGridBALANCE->horizontalHeader();
  int position = 4;
  for (int32_t id : OrdreColonnesAppliquees) {
    // The visual index is asked for again at each step, because a move shifts the columns in
    // between. Bringing the column at position 9 to 4 sends those at 4 to 8 one place to the
    // right; the positions already set are not disturbed, as the work goes from left to right.
    const int visuel = entete->visualIndex(id);
    if (visuel != position) entete->moveSection(visuel, position);
    ++position;
  }
}

void TFormBalance::MenuItemChoixDesColonnesClick() {
  // In the company's own access the reviewer's and supervisor's codes are not offered.
  std::vector<std::string> ignorer;
  if (Visas.AccesEntreprise)
    for (int c : {static_cast<int>(colCollab), static_cast<int>(colSuperv)})
      ignorer.push_back(std::to_string(DBGridBALANCE->horizontalHeader()->visualIndex(c)));
  std::sort(ignorer.begin(), ignorer.end());
  // The pointer is static, so the dialog it designates is known from one call to the next; its
  // settings are therefore given again each time.
  static TFormChoixColonnesRevision* choix = nullptr;
  CreerFiches().CreerFiche(choix);
  if (choix != nullptr) {
    choix->ModeGL = false;
    // The first four positions stay out of the choice, as in ChargerOrdreColonnes.
    choix->Debut = 4;
    choix->DBGrid = DBGridBALANCE;
    choix->SetLstColonnesAIgnorer(ignorer);
    ExecuterModal(*choix);
  }
  ChargerOrdreColonnes();
  // The documents column only with the document store allowed.
  if (!DBGridBALANCE->isColumnHidden(colGED) && !GEDAutorisee()) DBGridBALANCE->setColumnHidden(colGED, true);
}

// ---- Controls and prints of the situation panel and the popup -------------------------------------------------

namespace {
// Held in a function, the structure exists from its first use, whatever the order in which the
// modules are initialised.
TServicesFenetresBalance& ServicesFenetres() {
  static TServicesFenetresBalance s;
  return s;
}
}  // namespace

// Replaces the whole set of services. A service may be left empty, so the code of this window
// tests each one before calling it.
void DefinirServicesFenetresBalance(TServicesFenetresBalance Services) { ServicesFenetres() = std::move(Services); }
const TServicesFenetresBalance& ServicesFenetresBalance() { return ServicesFenetres(); }

void TFormBalance::XPBitBtnControleCoherenceClick() {
  // The button is disabled during the control so that it cannot be launched twice, and enabled
  // again on both ways out.
  XPBitBtnControleCoherence->setEnabled(false);
  const bool pageBalance = PageControlRevision->currentWidget() == TabSheetBalance;
  try {
    // What is being typed in the shown page's notes is written before the control runs, and the
    // same notes are read again afterwards.
    if (pageBalance && CheckBoxAvance->isChecked()) ValiderNotesCompte();
    else if (!pageBalance && FrameOutilsRevGrandLivre->CocherAvance()) FrameOutilsRevGrandLivre->ValiderFiche();
    // The control goes up to the date of the chosen situation. The 0 stands for no situation, and
    // then nothing is launched.
    const TDateTime butoir = RadioCloture->isChecked() ? FinExercice() : RadioRevision->isChecked() ? DateRevision() : 0;
    if (butoir > 0 && LancementsPlaquette().LancementControle) LancementsPlaquette().LancementControle(true, false, butoir);
  } catch (...) {
    XPBitBtnControleCoherence->setEnabled(true);
    throw;
  }
  if (pageBalance && CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  else if (!pageBalance && FrameOutilsRevGrandLivre->CocherAvance()) FrameOutilsRevGrandLivre->RafraichirAffichage(false);
  XPBitBtnControleCoherence->setEnabled(true);
}

void TFormBalance::XPBitBtnCtrlInventaireClick() {
  if (!VerifierParametresRevision()) return;
  bool lancementIS = false, lancementCET = false;
  {
    // The two answers are copied out so that the dialog is destroyed before the window closes or
    // reloads.
    TFormControleTravauxInventaire f(this);
    f.AfficherFeuille();
    lancementIS = f.LancementIS();
    lancementCET = f.LancementCET();
  }
  // The corporate tax of an integrated group's parent, or the business tax of a group's member or parent, went
  // through the other dossiers of the group and left the balance closed: the dossier is to be reopened by the
  // window's opener, and the window closes.
  if (((lancementIS && EstMereIntegree()) || (lancementCET && (EstMereGroupe() || EstFilialeGroupe()))) &&
      !(QueryBALANCE && QueryBALANCE->Active())) {
    FRouvrirDossier = true;
    close();
    return;
  }
  // The controls may have produced entries and assistants' results, so tree, notes, collectives
  // and counters are renewed before the balance and the result.
  ReconstruireArbreCycles();
  if (CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  ComptesCollectifs = ChargerComptesCollectifs();
  Visas.Compteurs.Charger();
  if (CycleSelectionne() == "*") ConstruireOngletsCollectifs();
  ChangementFiltre(true);
  RafraichirSituation();
}

// Changing the revision date can change the working exercise, and with it the names of the fields
// used everywhere. The state before is noted, the dialog runs, then suffix, sort, counters, radio
// buttons, tree and notes are brought into line. Nothing is done while other users are connected
// to the dossier.
void TFormBalance::BitBtnInitRevisionClick() {
  if (TConnexionDossier::VerifierUtilisateursConnectes(true, true, std::string(), std::string(), false, false)) return;
  const bool pageBalance = PageControlRevision->currentWidget() == TabSheetBalance;
  if (pageBalance && CheckBoxAvance->isChecked()) ValiderNotesCompte();
  const bool np1Avant = RevisionApresFinExercice();
  const TDateTime dateAvant = DateRevision();
  // The sorted column, whose field follows the working exercise.
  int colonneTri = -1;
  // The column is remembered instead of the field, whose name will change: sorted on REVISE of N,
  // the same column is sorted on REVISE_NP1 afterwards. ChampColonne must be asked before the
  // suffix moves.
  for (int c = 0; c < NbColonnes && colonneTri < 0; ++c)
    if (!ChampColonne(c).empty() && ChampColonne(c) == Tri.Champ) colonneTri = c;
  if (ServicesFenetresBalance().InitialisationRevision) ServicesFenetresBalance().InitialisationRevision(this);
  const bool np1 = RevisionApresFinExercice();
  // On returning from N+1 to N, the periodic charges that begin after the new revision date are
  // unticked. The date is passed as year, month and day, so the query does not depend on a date
  // format.
  if (np1Avant && !np1) {
    int a = 0, m = 0, j = 0;
    DecodeDate(DateRevision(), a, m, j);
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("UPDATE CHARGE_PERIODIQUE SET CPER_COCHER = FALSE WHERE (CPER_DATE_DEB > DATESERIAL(%d, %d, %d))",
                               a, m, j));
  }
  // The dashboard on screen follows a new revision date.
  if (DateRevision() != dateAvant) RafraichirTableauDeBordAffiche();
  AfficherEntete();
  FrameOutilsRevGrandLivre->SetEcrSimuExist(ExisteEcrituresSimulation());
  ColorerDateRevision();
  if (pageBalance && CheckBoxAvance->isChecked()) RafraichirNotesCompte();
  // Both copies of the suffix change together, and before the sort field, the counters and the
  // balance that use it.
  SuffixeChamp = np1 ? "_NP1" : "";
  Visas.Suffixe = SuffixeChamp;
  if (colonneTri >= 0) Tri.Champ = ChampColonne(colonneTri);
  Visas.Compteurs.Charger();
  if (CheckBoxAvance->isChecked() && pageBalance) ComboBoxExerciceNote->setCurrentIndex(np1 ? 1 : 0);
  {
    // The buttons follow without running their handler, which is then called once by hand. It has
    // to run even if the situation is the same, because the dates behind it have moved.
    const QSignalBlocker b1(RadioRevision), b2(RadioCloture);
    (EstSituationIntermediaire() ? RadioRevision : RadioCloture)->setChecked(true);
  }
  RadioGroupSituationClick();
  ReconstruireArbreCycles();
  ChargerDestinatairesNotes();
  ChargerOngletsDestinataires();
}

void TFormBalance::BitBtnListeORIAffClick() {
  TFormListeORITjrsAffiche f(this);
  f.ShowModal();
  // The list of assistants to show has an effect on the nodes, so the tree is rebuilt; the balance
  // follows if a cycle was selected, since the rebuild returns to "Tous".
  ConstruireArbre(CycleSelectionne() != "*");
}

void TFormBalance::BitBtnRevUXClick() {
  if (!AutoriserFonction("CASS")) return;
  const std::string selection = CycleSelectionne();
  if (selection.empty()) return;
  const bool tous = selection == "*";
  // The assistants work on one cycle: 'B' is sent when all are selected. On return the tree goes
  // to the cycle held by this variable, or back to "Tous" if it came from there.
  char cycle = tous ? 'B' : selection[0];
  try {
    EnvoyerDossierRevUX(this, cycle);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtError, mbOKSeul);
    return;
  }
  if (tous) {
    SelectionnerCycle("*");
  } else {
    const std::string retour(1, cycle);
    QTreeWidgetItem* noeud = nullptr;
    for (int i = 0; i < TreeViewORI->topLevelItemCount() && noeud == nullptr; ++i)
      if (TreeViewORI->topLevelItem(i)->data(0, RoleCycle).toString().toStdString() == retour) noeud = TreeViewORI->topLevelItem(i);
    // A cycle hidden for having no moved account gives the first node.
    if (noeud == nullptr && CheckBoxMasquerCycleNonMvt->isChecked() && TreeViewORI->topLevelItemCount() > 0)
      noeud = TreeViewORI->topLevelItem(0);
    if (noeud == nullptr) {
      // The cycle is neither in the tree nor possibly hidden by the box, so it is reported and the
      // selection stays as it was.
      KelMessageDlg::Afficher(Format("Cycle \"%s\" non trouvé !", retour), mtError, mbOKSeul);
      return;
    }
    TreeViewORI->setCurrentItem(noeud);
  }
  ChangementFiltre(true);
  RafraichirSituation();
}

void TFormBalance::MenuItemEditionNoteClientFinalClick() {
  TFormChoixNoteCltFinal f(this);
  ExecuterModal(f);
}


// ---- Closing --------------------------------------------------------------------------------------------------

void TFormBalance::ReduireBandeau(bool Reduire) {
  // The band and the strip exclude each other: one of them is shown at any time, which leaves the
  // user a way back.
  PanelGauche->setVisible(!Reduire);
  PanelReduction->setVisible(Reduire);
}

// Closes what depends on the window, then saves its state for the next opening. The flag makes it
// run once and also silences the activation and refresh handlers, since closing the other windows
// sends such events here.
void TFormBalance::FermerFenetre() {
  if (FFerme) return;
  FFerme = true;
  // The windows opened from this one go with it: the notes recap, the account and entry notes of several
  // windows, the invoice viewer.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TFormRecapPtSuspens*>(w) != nullptr && w->isVisible()) w->close();
  FermerNotesCompteMultiFenetrage();
  FermerNotesEcritureMultiFenetrage();
  if (VoirFactures) {
    // The button is released without its signal and the command is called directly, so the viewer
    // closes once.
    const QSignalBlocker b(XPSpeedButtonVoirFactures);
    XPSpeedButtonVoirFactures->setChecked(false);
    XPSpeedButtonVoirFacturesClick(false);
  }
  // The independent ledger windows opened from this window go with it.
  if (ServicesFenetresBalance().DesabonnerRafraichissementGL)
    ServicesFenetresBalance().DesabonnerRafraichissementGL(objectName().toStdString());
  if (IGestionnaireMultiFenetrageGL* multi = GestionnaireMultiFenetrageGL()) multi->LiberationModeGLMultiFenetrage();
  // isHidden() tells whether the band itself was hidden. isVisible() would also be false when the
  // whole window is not on the screen, and would save a reduced band by mistake.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleFenetre, "EtatBandeauCycle", PanelGauche->isHidden() ? "True" : "False");
  // Without an open balance there is no account or cycle to record, so the state already saved is
  // left as it is.
  if (!QueryBALANCE || !QueryBALANCE->Active()) return;
  // When the window closes from the ledger, no page change has copied the frame's choices yet.
  if (PageControlRevision->currentWidget() == TabSheetGrandLivre) GarderChoixGrandLivre();
  TEtatAvancement e;
  e.CycCode = CycleSelectionne();
  e.CptCode = QueryBALANCE->IsEmpty() ? std::string() : Texte(*QueryBALANCE, "CPT_CODE");
  // Same convention as Selection.Situation: 2 for the revision date, 1 for the closing date.
  e.DateBal = RadioRevision->isChecked() ? 2 : 1;
  e.ComboSolde = ComboBoxCptSoldes->currentIndex();
  e.ComboRev = ComboBoxCptRevises->currentIndex();
  e.ComboSuper = ComboBoxCptSupervises->currentIndex();
  e.CptNonMouv = CheckBoxCompteNonMouv->isChecked();
  e.Totalisation = CheckBoxTotalisation->isChecked();
  e.MasquerOri = CheckBoxMasquerORI->isChecked();
  e.Collectif = CollectifEnCours;
  e.ComparerFinEx = CheckBoxComparerFinExAnt->isChecked();
  e.EvitCycNonMouv = CheckBoxMasquerCycleNonMvt->isChecked();
  // The "Avancé" box keeps its state in Avancement as it changes; the guide's box and the documents' exercise
  // filter as shown; the ledger's lettering and revision-date choices as the ledger page last left them, else
  // as read.
  e.Avance = Avancement.AvaAvance;
  e.GrQuest = CheckBoxEviterQuestion->isChecked();
  for (int i = 0; i < static_cast<int>(RadiosGED.size()); ++i)
    if (RadiosGED[static_cast<size_t>(i)]->isChecked()) e.GedFiltre = i;
  e.CptSuspens = CheckBoxComptePtSuspens->isChecked();
  e.Lettrage = Avancement.AvaLettrage;
  e.ArreterDateRev = Avancement.AvaArreterDateRev;
  // Written last, once the state is complete. Errors go through InformerErreur.
  SauverAvancement(e, InformerErreur);
  // A balance found out of step with its entries at the dossier's opening: checked again as the module is left.
  KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule();
}

void TFormBalance::done(int Resultat) {
  // Accepting and rejecting both pass through done(), so the state is saved whichever way the
  // window ends, and while its widgets still hold their values.
  FermerFenetre();
  TFicheBDD::done(Resultat);
}

// ---- Cycle documents ------------------------------------------------------------------------------------------

QTreeWidgetItem* TFormBalance::AjouterNoeudDocumentCycle(const TDocumentCycle& D) {
  // A cycle hidden for having no moved account shows no document; "Tous" holds those of "*".
  QTreeWidgetItem *parent = nullptr, *tous = nullptr;
  // Looks for the document's cycle and for "Tous" in one pass. The result can be null, when the
  // cycle is not shown or the tree is empty, and callers must test it.
  for (int i = 0; i < TreeViewORI->topLevelItemCount(); ++i) {
    QTreeWidgetItem* c = TreeViewORI->topLevelItem(i);
    const std::string cycle = c->data(0, RoleCycle).toString().toStdString();
    if (cycle == "*") tous = c;
    if (cycle == D.Cycle) parent = c;
  }
  bool rattache = false;
  if (parent == nullptr) {
    // A cycle the tree does not know while every cycle is shown: the document goes under "Tous", said so.
    if (CheckBoxMasquerCycleNonMvt->isChecked() || tous == nullptr) return nullptr;
    parent = tous;
    rattache = true;
  }
  const std::string libelle = LibelleDocumentCycle(D);
  auto* doc = new QTreeWidgetItem(parent);
  doc->setText(0, QString::fromStdString(libelle));
  // These two roles make the node a document: the state that OuvrirNoeud and the menu test, and
  // the code under which NoeudDocumentCycle finds it.
  doc->setData(0, RoleEtat, -2);
  doc->setData(0, RoleCle, D.DocCode);
  doc->setData(0, RoleImage, rattache ? 32 : ImageDocumentCycle(D));
  if (rattache) Avertir(Format("Le document \"%s\" associé à ce cycle a été rattaché au cycle \"Tous\".", libelle));
  return doc;
}

// Finds a document by its code among the children of the cycles. The state is tested too, because
// an assistant's node has no key and would read as 0. Null when the document is not shown.
QTreeWidgetItem* TFormBalance::NoeudDocumentCycle(int32_t DocCode) const {
  for (int i = 0; i < TreeViewORI->topLevelItemCount(); ++i) {
    QTreeWidgetItem* c = TreeViewORI->topLevelItem(i);
    for (int j = 0; j < c->childCount(); ++j)
      if (c->child(j)->data(0, RoleEtat).toInt() == -2 && c->child(j)->data(0, RoleCle).toInt() == DocCode) return c->child(j);
  }
  return nullptr;
}

void TFormBalance::MenuItemAjouterDocCycleGedClick() {
  const std::string cycle = CycleSelectionne();
  if (cycle.empty()) return;
  TStringList documents;
  if (!RecupererMultiDocumentsGED(documents, true)) return;
  QTreeWidgetItem* dernier = nullptr;
  // The documents are recorded first, then shown one by one. A hidden cycle gives no node, so the
  // last node really created serves to unfold the parent.
  for (int32_t code : AjouterDocumentsGEDCycle(cycle, documents))
    if (QTreeWidgetItem* n = AjouterNoeudDocumentCycle(LireDocumentCycle(code))) dernier = n;
  if (dernier != nullptr) dernier->parent()->setExpanded(true);
}

void TFormBalance::MenuItemAjouterDocCycleModeleGedClick() {
  const std::string cycle = CycleSelectionne();
  if (cycle.empty() || !ServicesDocumentsGED().CreerDocumentModele) return;
  int32_t daaId = -1;
  std::string nom, arbo;
  if (!ServicesDocumentsGED().CreerDocumentModele(daaId, nom, tegN, arbo, tmModele)) return;
  // Recorded as a document chosen in the store, without its classification path.
  const std::vector<int32_t> codes = AjouterDocumentsGEDCycle(cycle, {std::to_string(daaId) + ";" + nom});
  if (!codes.empty())
    if (QTreeWidgetItem* n = AjouterNoeudDocumentCycle(LireDocumentCycle(codes.front()))) n->parent()->setExpanded(true);
}

void TFormBalance::MenuItemSupprimerDocCycleGedClick(int32_t DocCode) {
  const TDocumentCycle d = LireDocumentCycle(DocCode);
  // A document with the identifier -1 is a file and not in the store, so there is nothing to
  // delete there.
  if (d.DaaId == -1 || !Confirmer("Etes-vous sûr de vouloir supprimer ce document de la GED ?")) return;
  if (ServicesDocumentsGED().SupprimerDocument) ServicesDocumentsGED().SupprimerDocument(d.DaaId);
  if (QTreeWidgetItem* n = NoeudDocumentCycle(DocCode)) {
    // The selection moves to the line above before the node is deleted. That line belongs to the
    // same cycle, so CycleSelectionne still gives the right cycle for the removal of the link
    // below.
    if (TreeViewORI->currentItem() == n) TreeViewORI->setCurrentItem(TreeViewORI->itemAbove(n));
    delete n;
  }
  SupprimerLienDocumentCycle(DocCode, CycleSelectionne());
  if (PageControlRevision->currentWidget() == TabSheetGed) ActualiserBoutonAjoutDA();
}

void TFormBalance::MenuItemAjouterDocCycleExtClick() {
  const std::string cycle = CycleSelectionne();
  if (cycle.empty()) return;
  TFormAjoutDocumentCycle f(this);
  if (!f.AfficherFeuille(cycle)) return;
  // A file keeps its path and no classification; a new store document its name, its node's path and its id.
  const bool stocke = f.FDaaId != -1;
  // The document is recorded before it is shown: the node is built from the row read back, so it
  // carries the code and the values as stored.
  const int32_t code = EnregistrerDocumentCycle(cycle, f.FFichier, stocke ? f.FArboGED : std::string(), f.FInclusDa, 0, f.FDaaId);
  if (QTreeWidgetItem* n = AjouterNoeudDocumentCycle(LireDocumentCycle(code))) n->parent()->setExpanded(true);
}

void TFormBalance::MenuItemRenommerDocCycleExtClick(int32_t DocCode) {
  const TDocumentCycle d = LireDocumentCycle(DocCode);
  // Documents of the store are not renamed from here.
  if (d.DaaId != -1) return;
  // The folder is left out of the question: the user changes the name alone.
  const std::string ancien = std::filesystem::path(d.Chemin).filename().string();
  QInputDialog saisie(this);
  saisie.setObjectName("SaisieRenommerDocument");
  saisie.setWindowTitle("Renommer le document");
  saisie.setLabelText("Nouveau nom");
  saisie.setTextValue(QString::fromStdString(ancien));
  if (ExecuterModal(saisie) != QDialog::Accepted) return;
  const std::string nouveau = Trim(saisie.textValue().toStdString());
  if (nouveau.empty() || nouveau == ancien) return;
  try {
    RenommerDocumentCycle(DocCode, nouveau);
  } catch (const EGestion& e) {
    Avertir(e.Message());
    return;
  }
  if (QTreeWidgetItem* n = NoeudDocumentCycle(DocCode)) {
    // The row is read again because renaming changes the recorded path, from which the caption and
    // the image are taken.
    const TDocumentCycle apres = LireDocumentCycle(DocCode);
    n->setText(0, QString::fromStdString(LibelleDocumentCycle(apres)));
    n->setData(0, RoleImage, ImageDocumentCycle(apres));
  }
}

void TFormBalance::PreparerMenuORI() {
  // Builds the menu for the current node from an empty one. Commands on the cycle are present but
  // disabled on an assistant or a document; entries that the rights or the access exclude are not
  // added at all.
  PopupMenuORI->clear();
  QTreeWidgetItem* n = TreeViewORI->currentItem();
  const int etat = n != nullptr ? n->data(0, RoleEtat).toInt() : 0;
  const bool cycle = n != nullptr && etat == -1;
  // A document node: its row when it is still there.
  std::optional<TDocumentCycle> doc;
  if (n != nullptr && etat == -2) {
    // The row may have been deleted elsewhere since the tree was filled. The menu then opens
    // without a document, and the entries that need one are left out or disabled.
    try {
      doc = LireDocumentCycle(n->data(0, RoleCle).toInt());
    } catch (const EGestion&) {
    }
  }
  const std::string c = CycleSelectionne();
  const bool tous = c == "*";
  const bool clientAcces = DataModuleBDDCommun().ModeAccesClient();
  const bool ged = BoutonGED->GedAutorisee() && !clientAcces;
  // Adds a visa or validation command, active on a cycle's node only. The command is captured by
  // value because the action runs after this method has ended.
  const auto ajouter = [&](QMenu* Menu, const std::string& Libelle, TCommandeCycle Commande, bool Actif = true) {
    QAction* a = Menu->addAction(QString::fromStdString(Libelle));
    a->setEnabled(cycle && Actif);
    connect(a, &QAction::triggered, this, [this, Commande] { CommandeCycle(Commande); });
  };
  // Adds any other entry, with an object name by which it can be found. The action is copied into
  // the connection for the same reason.
  const auto entree = [&](const char* Libelle, const char* Nom, bool Actif, std::function<void()> Action) {
    QAction* a = PopupMenuORI->addAction(QString::fromUtf8(Libelle));
    a->setObjectName(Nom);
    a->setEnabled(Actif);
    connect(a, &QAction::triggered, this, [Action] { Action(); });
    return a;
  };
  // Two wordings for one command: the plain one for all cycles, and the one into which the cycle's
  // code is inserted.
  const auto texte = [&](const char* Tous, const char* Cycle) { return tous ? std::string(Tous) : Format(Cycle, c); };
  // The cycle's note, for a cycle outside the company's own access.
  if (!tous && !Visas.AccesEntreprise) {
    entree("Note du cycle...", "MenuItemNoteCycleORI", cycle, [this] { MenuItemNoteCycleClick(); });
    PopupMenuORI->addSeparator();
  }
  QMenu* revision = PopupMenuORI->addMenu("Visa de révision");
  ajouter(revision, texte("Réviser tous les comptes", "Réviser tous les comptes du cycle %s"), ccReviser);
  ajouter(revision, texte("Retirer la révision de tous les comptes", "Déréviser tous les comptes du cycle %s"), ccDereviser,
          DevisaCycleAutorise(ContexteCycle()));
  // The untouched and settled accounts: the periods quoted, N-1 only when it exists, third parties only for all
  // cycles and the cycles "C" and "E".
  const std::string debutN = DateToStr(SuffixeChamp.empty() ? DebutExercice() : DebutExerciceNPlus(1));
  const bool nm1 = DebutExerciceNMoins(1) > 0;
  const std::string debutNm1 = DateToStr(DebutExerciceNMoins(1)), revisionLe = DateToStr(DateRevision());
  const bool tiers = tous || c == "C" || c == "E";
  // The texts for all cycles take two dates; those of one cycle take the dates and then the code,
  // so the order of the arguments must match the %s of the texts below.
  const auto periode = [&](const char* Tous, const char* Cycle, const std::string& Debut) {
    return tous ? Format(Tous, Debut, revisionLe) : Format(Cycle, Debut, revisionLe, c);
  };
  // Adds the commands on accounts without movement, for revision or supervision. The cycle "F"
  // without a previous exercise gets one entry; the cycle "C" with one gets five: N, N-1 to N, the
  // same two for third parties, and the settled third parties.
  const auto sansMouvement = [&](QMenu* Menu, bool Superviser) {
    const char* tousNM = Superviser ? "Superviser tous les comptes non mouvementés du %s au %s"
                                    : "Réviser tous les comptes non mouvementés du %s au %s";
    const char* cycleNM = Superviser ? "Superviser les comptes non mouvementés du %s au %s du cycle %s"
                                     : "Réviser les comptes non mouvementés du %s au %s du cycle %s";
    const char* tousT = Superviser ? "Superviser tous les comptes tiers non mouvementés du %s au %s"
                                   : "Réviser tous les comptes tiers non mouvementés du %s au %s";
    const char* cycleT = Superviser ? "Superviser les comptes tiers non mouvementés du %s au %s du cycle %s"
                                    : "Réviser les comptes tiers non mouvementés du %s au %s du cycle %s";
    ajouter(Menu, periode(tousNM, cycleNM, debutN), Superviser ? ccSuperviserNonMouvN : ccReviserNonMouvN);
    if (nm1) ajouter(Menu, periode(tousNM, cycleNM, debutNm1), Superviser ? ccSuperviserNonMouvNNm1 : ccReviserNonMouvNNm1);
    if (!tiers) return;
    ajouter(Menu, periode(tousT, cycleT, debutN), Superviser ? ccSuperviserTiersNonMouvN : ccReviserTiersNonMouvN);
    if (nm1)
      ajouter(Menu, periode(tousT, cycleT, debutNm1), Superviser ? ccSuperviserTiersNonMouvNNm1 : ccReviserTiersNonMouvNNm1);
    const std::string solde =
        tous ? Format(Superviser ? "Superviser tous les comptes tiers soldés au %s" : "Réviser tous les comptes tiers soldés au %s",
                      revisionLe)
             : Format(Superviser ? "Superviser tous les comptes tiers soldés au %s du cycle %s"
                                 : "Réviser tous les comptes tiers soldés au %s du cycle %s",
                      revisionLe, c);
    ajouter(Menu, solde, Superviser ? ccSuperviserTiersSoldes : ccReviserTiersSoldes);
  };
  sansMouvement(revision, false);
  if (Visas.AutoriserRSUP && !Visas.AccesEntreprise) {
    QMenu* supervision = PopupMenuORI->addMenu("Visa de supervision");
    ajouter(supervision, texte("Superviser tous les comptes", "Superviser tous les comptes du cycle %s"), ccSuperviser);
    ajouter(supervision, texte("Retirer la supervision de tous les comptes", "Désuperviser tous les comptes du cycle %s"),
            ccRetirerSupervision);
    sansMouvement(supervision, true);
  }
  QMenu* validation = PopupMenuORI->addMenu("Validation du cycle ");
  ajouter(validation, texte("Valider l'ensemble des cycles", "Valider l'ensemble du cycle %s"), ccValider);
  ajouter(validation, texte("Dévalider l'ensemble des cycles", "Dévalider l'ensemble du cycle %s"), ccDevalider);
  if (Visas.AutoriserRSUP && !Visas.AccesEntreprise) {
    QMenu* survalidation = PopupMenuORI->addMenu("Survalidation du cycle");
    ajouter(survalidation, texte("Survalider l'ensemble des cycles", "Survalider l'ensemble du cycle %s"), ccSurvalider);
    ajouter(survalidation, texte("Désurvalider l'ensemble des cycles", "Désurvalider l'ensemble du cycle %s"),
            ccDesurvalider);
  }
  // The cycle's documents: the outside ones and the store's, hidden in client access, the store's with the store.
  PopupMenuORI->addSeparator();
  if (!clientAcces)
    entree("Ajouter un document externe...", "MenuItemAjouterDocCycleExt", cycle, [this] { MenuItemAjouterDocCycleExtClick(); });
  if (ged) {
    entree("Ajouter un ou plusieurs documents déjà dans KEL GED...", "MenuItemAjouterDocCycleGed", cycle,
           [this] { MenuItemAjouterDocCycleGedClick(); });
    entree("Ajouter un document à partir d'un modéle de KEL GED...", "MenuItemAjouterDocCycleModeleGed", cycle,
           [this] { MenuItemAjouterDocCycleModeleGedClick(); });
  }
  if (doc) {
    // Copied out of doc, which is a local variable, because the action is triggered later.
    const int32_t code = doc->DocCode;
    entree(doc->InclusDA ? "Retirer du dossier annuel" : "Inclure au dossier annuel", "MenuItemAjouterAuDA_ORI",
           AutoriserFonction("REDA") && !tous, [this, code] { MenuItemAjouterAuDA_ORIClick(code); });
  }
  // Without a document the code is 0, and the entries that use it are disabled since both flags
  // are false.
  const int32_t code = doc ? doc->DocCode : 0;
  const bool fichier = doc && doc->DaaId == -1, stocke = doc && doc->DaaId != -1;
  if (!clientAcces)
    entree(stocke ? "Supprimer le lien avec ce document KEL GED." : "Supprimer le lien avec le fichier", "MenuItemSupprimerLienDocCycle",
           fichier || (stocke && ged), [this, code] { MenuItemSupprimerLienDocCycleClick(code); });
  if (ged)
    entree("Supprimer ce document de KEL GED...", "MenuItemSupprimerDocCycleGed", stocke,
           [this, code] { MenuItemSupprimerDocCycleGedClick(code); });
  if (!clientAcces)
    entree("Renommer le document externe...", "MenuItemRenommerDocCycleExt", fichier, [this, code] { MenuItemRenommerDocCycleExtClick(code); });
  if (!clientAcces) {
    PopupMenuORI->addSeparator();
    entree("Edition des feuilles de travail...", "MenuItemEditionFeuillesTravailORI", true, [this] { MenuItemEditionFeuillesTravailClick(); });
  }
  // The payroll year-end file, for the cycle "H" when the payroll product's program is installed.
  if (c == "H" && std::filesystem::exists(ProgrammeRecuperationROREvuv())) {
    QAction* paie = PopupMenuORI->addAction("Récupération des informations de paie...");
    paie->setObjectName("MenuItemRecupPaie");
    connect(paie, &QAction::triggered, this, [this] {
      TFormRecuperationROREvuv f(this);
      ExecuterModal(f);
    });
  }
  if (AutoriserFonction("REDA")) {
    PopupMenuORI->addSeparator();
    QAction* da = PopupMenuORI->addAction("Dossier annuel...");
    da->setObjectName("MenuItemDossierAnnuelCycle");
    connect(da, &QAction::triggered, this, [this, c, tous] { OuvrirDossierAnnuel(tous ? std::string() : c); });
  }
}

void TFormBalance::MenuItemSupprimerLienDocCycleClick(int32_t DocCode) {
  // Removes the link between a cycle and a document, then offers to delete the file itself when it
  // lies in the dossier's folder.
  const TDocumentCycle d = LireDocumentCycle(DocCode);
  const std::string chemin = CheminDocumentCycle(d.Chemin);
  // The error code variants are used so that an unreachable file gives an answer here and not an
  // exception.
  std::error_code e;
  // A file of the dossier folder may go with its link.
  const bool fichierDossier = d.DaaId == -1 && !std::filesystem::path(d.Chemin).has_parent_path() && std::filesystem::exists(chemin, e);
  // The reminder that the document itself remains is added when the store is allowed, except for a
  // file of the dossier, whose own deletion is asked about afterwards.
  std::string question = "Etes-vous sûr de vouloir supprimer le lien sur ce document ?";
  if (GEDAutorisee() && !fichierDossier)
    question += "\nAttention cela ne supprimera pas le fichier ou le document si il est dans la GED";
  if (!Confirmer(question)) return;
  if (QTreeWidgetItem* n = NoeudDocumentCycle(DocCode)) {
    // Selected first and deleted after, so that the tree does not choose a neighbour that might
    // belong to another cycle.
    if (TreeViewORI->currentItem() == n) TreeViewORI->setCurrentItem(TreeViewORI->itemAbove(n));
    delete n;
  }
  SupprimerLienDocumentCycle(DocCode, CycleSelectionne());
  if (PageControlRevision->currentWidget() == TabSheetGed) ActualiserBoutonAjoutDA();
  if (!fichierDossier) return;
  // The link is already gone at this point: answering no keeps the file and still leaves it
  // detached from the cycle.
  if (KelMessageDlg::Afficher(Format("Voulez-vous également supprimer le fichier \"%s\" ?", chemin), mtConfirmation, mbYesNo) != mrYes)
    return;
  // remove() answers false when there was nothing to delete, and this is reported like an error.
  if (std::filesystem::remove(chemin, e) && !e)
    KelMessageDlg::Afficher(Format("Le fichier \"%s\" a été supprimé.", chemin), mtInformation, mbOKSeul);
  else
    Avertir(Format("Erreur lors de la suppression du fichier \"%s\" !", chemin));
}

void TFormBalance::MenuItemAjouterAuDA_ORIClick(int32_t DocCode) {
  // The inclusion is toggled in the database and the row read back, so the image and the question
  // below rely on the stored state.
  BasculerInclusionDocumentCycle(DocCode);
  const TDocumentCycle d = LireDocumentCycle(DocCode);
  if (QTreeWidgetItem* n = NoeudDocumentCycle(DocCode)) n->setData(0, RoleImage, ImageDocumentCycle(d));
  // A store document just taken out of the annual file may have no more use in the cycle, so its
  // removal is offered. A file is not concerned.
  if (d.DaaId != -1 && !d.InclusDA &&
      KelMessageDlg::Afficher("Voulez-vous également supprimer le lien avec ce document ?", mtConfirmation, mbYesNo) == mrYes)
    MenuItemSupprimerLienDocCycleClick(DocCode);
  if (PageControlRevision->currentWidget() == TabSheetGed) ActualiserBoutonAjoutDA();
}

void TFormBalance::ImageNoeudDocumentCycle(QTreeWidgetItem* Noeud, const TDocumentCycle& D) {
  // A null node is accepted, so the result of NoeudDocumentCycle can be passed without a test.
  if (Noeud != nullptr) Noeud->setData(0, RoleImage, ImageDocumentCycle(D));
}

}  // namespace kel
