// The PDF summary-sheet viewer (see F_VisualiserPDF.h).
#include "accounting/bank/qt/F_VisualiserPDF.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QUuid>
#include <QVBoxLayout>

#include <filesystem>
#include <utility>

#include "accounting/bank/FichesSynthese.h"
#include "foundation/KELFichier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_KELMail.h"
#include "reports/qt/CanevasQPainter.h"
#include "ui/qt/TKELCreerFiches.h"
#include "platformlink/qt/VuePDFPaniere.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Browses a folder of PDF sheets in a tree, displays the chosen one, and prints, saves or mails
// it. AfficherFeuille settles the folder and the sheet to select, showEvent rebuilds the tree, and
// NoeudChoisi opens the selected file and decides which commands are available. GarderZoom carries
// the user's zoom from one file to the next, with 0 meaning none chosen yet. The filter box and
// its button share FFiltreDemande and FAnnulable, which eventFilter updates as the user types and
// Filtrer acts on.
constexpr int RoleChemin = Qt::UserRole;
constexpr int ImageFerme = 0, ImageFichier = 1, ImageOuvert = 2;
// RoleFichier is what tells a file from a folder throughout the window; RoleImage only records
// which picture state a node is in.
constexpr int RoleImage = Qt::UserRole + 1, RoleFichier = Qt::UserRole + 2;

QString Qt_(const std::string& T) { return QString::fromStdString(T); }

// A null node counts as not being a file, so the result of currentItem() can be passed without a
// test.
bool EstFichier(const QTreeWidgetItem* N) { return N != nullptr && N->data(0, RoleFichier).toBool(); }

}  // namespace

TFormVisualiserPDF::TFormVisualiserPDF(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormVisualiserPDF");
  setWindowTitle("Fiches de synthèse");
  setWindowFlag(Qt::Window);

  PanelGauche = new QWidget(this);
  TreeView = new QTreeWidget(PanelGauche);
  TreeView->setHeaderHidden(true);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  EditFiltre = new QLineEdit(PanelGauche);
  EditFiltre->setObjectName("EditFiltre");
  // This one filter object serves the filter box, the page field and the zoom box's inner editor;
  // eventFilter tells them apart by address.
  EditFiltre->installEventFilter(this);
  BoutonFiltrer = new QPushButton("Filtrer", PanelGauche);
  BoutonFiltrer->setEnabled(false);
  auto* filtre = new QHBoxLayout;
  filtre->addWidget(new QLabel("Filtrer les PDF", PanelGauche));
  filtre->addWidget(EditFiltre);
  filtre->addWidget(BoutonFiltrer);
  auto* gauche = new QVBoxLayout(PanelGauche);
  gauche->addWidget(TreeView, 1);
  gauche->addLayout(filtre);

  // The toolbar's buttons in their order, each showing its hint as its text.
  const std::pair<QToolButton**, const char*> boutonsOutils[] = {
      {&BoutonImprimer, "Imprimer..."},
      {&BoutonEnregistrer, "Enregistrer-sous..."},
      {&BoutonMail, "Envoyer par mail..."},
      {&BoutonPremiere, "Première page"},
      {&BoutonPrecedente, "Page précédente"},
      {&BoutonSuivante, "Page suivante"},
      {&BoutonDerniere, "Dernière page"},
      {&BoutonPageEntiere, "Ajuster une page entiére à la fenêtre"},
      {&BoutonLargeur, "Ajuster à la largeur de la fenêtre"},
      {&BoutonDeuxPages, "Deux pages"},
      {&BoutonZoomAvant, "Zoom avant"},
      {&BoutonZoomArriere, "Zoom arrière"},
      {&BoutonTailleReelle, "Taille réelle"}};
  // The table holds the addresses of the member pointers, so this loop is what creates the
  // buttons; it must run before any of them is laid out or connected.
  for (const auto& [bouton, astuce] : boutonsOutils) {
    *bouton = new QToolButton(this);
    (*bouton)->setToolTip(astuce);
    (*bouton)->setText(astuce);
  }
  BoutonDeuxPages->setCheckable(true);
  ComboZoom = new QComboBox(this);
  ComboZoom->setEditable(true);
  // Without NoInsert, a zoom typed by the user could be added to the list as a new entry.
  ComboZoom->setInsertPolicy(QComboBox::NoInsert);
  for (const char* z : {"25 %", "50 %", "75 %", "100 %", "125 %", "150 %", "175 %", "200 %", "225 %", "250 %", "300 %", "450 %", "500 %"})
    ComboZoom->addItem(z);
  ComboZoom->lineEdit()->installEventFilter(this);
  EditPage = new QLineEdit("0", this);
  EditPage->setMaxLength(5);
  EditPage->setAlignment(Qt::AlignRight);
  EditPage->installEventFilter(this);
  LabelNbPages = new QLabel("0", this);
  PanelOutils = new QWidget(this);
  auto* outils = new QHBoxLayout(PanelOutils);
  for (QWidget* w : std::initializer_list<QWidget*>{BoutonPremiere, BoutonPrecedente, EditPage, new QLabel("/", this), LabelNbPages,
                                                    BoutonSuivante, BoutonDerniere, BoutonPageEntiere, BoutonLargeur, BoutonDeuxPages, BoutonZoomAvant,
                                                    BoutonZoomArriere, BoutonTailleReelle, ComboZoom})
    outils->addWidget(w);
  auto* barre = new QHBoxLayout;
  barre->addWidget(BoutonImprimer);
  barre->addWidget(BoutonEnregistrer);
  barre->addWidget(BoutonMail);
  barre->addWidget(PanelOutils);
  barre->addStretch();
  LabelFichier = new QLabel(this);
  LabelFichier->setAlignment(Qt::AlignCenter);
  LabelFichier->hide();
  Vue = new TVuePDFPaniere(this);
  BoutonFermer = new QPushButton("&Fermer", this);
  auto* droite = new QVBoxLayout;
  droite->addLayout(barre);
  droite->addWidget(LabelFichier);
  droite->addWidget(Vue, 1);
  droite->addWidget(BoutonFermer, 0, Qt::AlignRight);
  auto* h = new QHBoxLayout(this);
  // Minimised, the window is a bar far smaller than its tools.
  h->setSizeConstraint(QLayout::SetNoConstraint);
  h->addWidget(PanelGauche);
  h->addLayout(droite, 1);

  // The three dialogs and services below are stored as replaceable functions. For this one an
  // empty string means the user cancelled, and EnregistrerSous then stops without a message.
  ChoisirFichier = [this](const std::string& Nom) {
    return QFileDialog::getSaveFileName(this, "Enregistrer sous...", Qt_(Nom), "PDF (*.pdf)").toStdString();
  };
  // Null means the print dialog was cancelled; otherwise the caller owns the printer with the
  // chosen settings, including a page range.
  ChoisirImprimante = [this]() -> std::unique_ptr<QPrinter> {
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog choix(imprimante.get(), this);
    if (choix.exec() != QDialog::Accepted) return nullptr;
    return imprimante;
  };
  EnvoyerMail = [](const std::vector<std::string>& Fichiers) {
    const TStringList liste(Fichiers.begin(), Fichiers.end());
    return TKELMail::EnvoyerMAPI("", "", "", &liste);
  };

  connect(BoutonFermer, &QPushButton::clicked, this, &QWidget::close);
  connect(BoutonFiltrer, &QPushButton::clicked, this, &TFormVisualiserPDF::Filtrer);
  // This also fires while the tree is being filled, as soon as a node is made current, and with a
  // null node when the current one disappears without a successor.
  connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* N, QTreeWidgetItem*) { NoeudChoisi(N); });
  connect(TreeView, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* N) {
    if (!EstFichier(N)) N->setData(0, RoleImage, ImageOuvert);
  });
  connect(TreeView, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* N) {
    if (!EstFichier(N)) N->setData(0, RoleImage, ImageFerme);
  });
  connect(BoutonImprimer, &QToolButton::clicked, this, &TFormVisualiserPDF::Imprimer);
  connect(BoutonEnregistrer, &QToolButton::clicked, this, &TFormVisualiserPDF::Enregistrer);
  connect(BoutonDeuxPages, &QToolButton::toggled, this, [this](bool Deux) { Vue->DefinirDeuxPages(Deux); });
  connect(BoutonMail, &QToolButton::clicked, this, &TFormVisualiserPDF::Envoyer);
  connect(BoutonPremiere, &QToolButton::clicked, this, [this] { Vue->AllerPage(0); AfficherPage(); });
  connect(BoutonPrecedente, &QToolButton::clicked, this, [this] { Vue->AllerPage(Vue->PageCourante() - 1); AfficherPage(); });
  connect(BoutonSuivante, &QToolButton::clicked, this, [this] { Vue->AllerPage(Vue->PageCourante() + 1); AfficherPage(); });
  connect(BoutonDerniere, &QToolButton::clicked, this, [this] { Vue->AllerPage(Vue->NbPages() - 1); AfficherPage(); });
  connect(Vue, &TVuePDFPaniere::PageChangee, this, [this](int) { AfficherPage(); });
  connect(BoutonLargeur, &QToolButton::clicked, this, [this] { Ajuster(true); });
  connect(BoutonPageEntiere, &QToolButton::clicked, this, [this] { Ajuster(false); });
  // Wraps a zoom command so that the value kept for the next file is read back from the view after
  // the command, not assumed from the request. C is copied into the returned lambda because this
  // local does not outlive the constructor.
  const auto commande = [this](std::function<void()> C) {
    return [this, C] {
      C();
      GarderZoom = Vue->Zoom();
      AfficherZoom();
    };
  };
  connect(BoutonZoomAvant, &QToolButton::clicked, this, commande([this] {
            Vue->ZoomAvant();
            // A step that goes beyond 500, the largest value in the list, is brought back to it
            // before commande records the zoom.
            if (Vue->Zoom() > 500) Vue->DefinirZoom(500);
          }));
  connect(BoutonZoomArriere, &QToolButton::clicked, this, commande([this] { Vue->ZoomArriere(); }));
  connect(BoutonTailleReelle, &QToolButton::clicked, this, commande([this] { Vue->DefinirZoom(100); }));
  // activated is emitted for a choice by the user, not for the text that AfficherZoom writes, so
  // displaying a zoom does not apply it again.
  connect(ComboZoom, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    Vue->DefinirZoom(ZoomSaisiSynthese(ComboZoom->itemText(i).toStdString()));
    GarderZoom = Vue->Zoom();
  });
}

TFormVisualiserPDF::~TFormVisualiserPDF() = default;

int TFormVisualiserPDF::Zoom() const { return Vue->Zoom(); }

// With CheminFiche, the sheet is copied alone into a new folder and the tree stays hidden whatever
// AfficherTreeView says. Otherwise Fiche is a path relative to the sheets folder of the running
// application, and may be empty to select nothing new. Returns false, after a message, when the
// folder holds no PDF.
bool TFormVisualiserPDF::AfficherFeuille(const std::string& Fiche, const std::string& CheminFiche, bool AfficherTreeView) {
  PanelGauche->setVisible(AfficherTreeView);
  std::string fiche = Fiche;
  if (!CheminFiche.empty()) {
    // In the user's own temporary folder: a client's document is not left where every user can read it.
    const fs::path dossier = fs::path(KELChemin::GetCheminTempUtilisateur()) / QUuid::createUuid().toString(QUuid::WithBraces).toStdString();
    fs::create_directories(dossier);
    fiche = fs::path(CheminFiche).filename().string();
    // This overload throws on failure, as does create_directories above, so a copy that fails
    // leaves the function by an exception, not by the false result.
    fs::copy_file(CheminFiche, dossier / fiche, fs::copy_options::overwrite_existing);
    CheminRepertoire = dossier.string();
    PanelGauche->hide();
  } else {
    const bool compta = AppliEnCours().count(aCompta) != 0;
    CheminRepertoire = (fs::path(ParametrageCommun().RepEtat) / (compta ? "Compta" : "Paie") / "Fiches").string();
  }
  if (CompterFichiersPDF(CheminRepertoire) == 0) {
    AfficherMessage("Aucune fiche de synthèse au format PDF n'a été trouvée !", mtInformation, mbOKSeul);
    return false;
  }
  // Asking again for the same sheet skips this block, which keeps the zoom and the window's size
  // and state.
  if (fiche != FicheEnCours) {
    BoutonImprimer->setEnabled(false);
    BoutonEnregistrer->setEnabled(false);
    BoutonMail->setEnabled(false);
    showMaximized();
    GarderZoom = 0;
    if (!fiche.empty()) FFiche = (fs::path(CheminRepertoire) / fiche).string();
    FicheEnCours = fiche;
  }
  // showMaximized above may already have run showEvent before FFiche was updated, and a window
  // that is already visible gets no new show event from show(). The tree is therefore rebuilt by
  // hand here; a hidden window is left to the show() below.
  if (isVisible()) showEvent(nullptr);
  show();
  return true;
}

// A null Event is AfficherFeuille's request to refresh, for which the base handler is skipped.
void TFormVisualiserPDF::showEvent(QShowEvent* Event) {
  if (Event != nullptr) TKELForm::showEvent(Event);
  TreeView->clear();
  RemplirArborescence(CheminRepertoire, FFiche, nullptr);
  OutilsVisibles(false);
  if (QTreeWidgetItem* n = TreeView->currentItem()) {
    n->setExpanded(true);
    if (PanelGauche->isVisible()) TreeView->setFocus();
    // Selecting the node during the fill has already opened it, but the tools were hidden again
    // just above; this second call brings them back.
    NoeudChoisi(n);
  }
}

// Adds the folders first, each with its content, then the files of Repertoire itself. A null
// Parent puts nodes at the top level. The node whose path equals Selection becomes current; an
// empty Selection leaves the choice alone.
void TFormVisualiserPDF::RemplirArborescence(const std::string& Repertoire, const std::string& Selection, QTreeWidgetItem* Parent) {
  const auto ajouter = [&](const std::string& Texte, int Image, const std::string& Chemin) {
    auto* n = Parent != nullptr ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(TreeView);
    n->setText(0, Qt_(Texte));
    n->setData(0, RoleChemin, Qt_(Chemin));
    n->setData(0, RoleImage, Image);
    n->setData(0, RoleFichier, Image == ImageFichier);
    // This must stay after the setData calls: making the node current calls NoeudChoisi at once,
    // which reads its path and its file flag. The paths are compared by their elements, without
    // consulting the disk.
    if (!Selection.empty() && fs::path(Chemin) == fs::path(Selection)) TreeView->setCurrentItem(n);
    return n;
  };
  for (const std::string& d : ListerRepertoires(Repertoire)) {
    const int32_t n = CompterFichiersPDF(d, FFiltreDemande, EditFiltre->text().toStdString());
    QTreeWidgetItem* noeud = Parent;
    // A folder with a count of 0 gets no node, and anything found below it would hang from the
    // nearest shown ancestor. A folder "2023" with three matching files is labelled "2023 (3)", so
    // the real name must be taken from the stored path, not from the text.
    if (n > 0) noeud = ajouter(fs::path(d).filename().string() + " (" + std::to_string(n) + ")", ImageFerme, d);
    RemplirArborescence(d, Selection, noeud);
  }
  for (const std::string& f : FichiersPDF(Repertoire)) {
    // The filter is tested on the name with its extension, while the node shows it without. The
    // text is the one given to the count above, so that labels and files follow the same filter.
    if (FFiltreDemande && FiltreExclut(EditFiltre->text().toStdString(), fs::path(f).filename().string())) continue;
    ajouter(fs::path(f).stem().string(), ImageFichier, f);
  }
}

void TFormVisualiserPDF::OutilsVisibles(bool Visibles) { PanelOutils->setVisible(Visibles); }

// A null node changes nothing, which lets the tree be cleared without side effects here. For a
// folder, saving and mailing stay enabled because they then apply to its files, while printing
// needs an open page.
void TFormVisualiserPDF::NoeudChoisi(QTreeWidgetItem* Noeud) {
  if (Noeud == nullptr) return;
  BoutonEnregistrer->setEnabled(true);
  BoutonMail->setEnabled(true);
  if (!EstFichier(Noeud)) {
    Vue->Fermer();
    LabelFichier->hide();
    LabelNbPages->setText("0");
    EditPage->setText("0");
    BoutonImprimer->setEnabled(false);
    OutilsVisibles(false);
    return;
  }
  Vue->OuvrirFichier(Noeud->data(0, RoleChemin).toString().toStdString());
  LabelFichier->setText(Noeud->text(0));
  LabelFichier->show();
  BoutonImprimer->setEnabled(Vue->PageAffichee());
  // Falling back to 100 does not set GarderZoom, so it remains 0 until the user picks a zoom;
  // after a choice of 150, the next file opens at 150.
  if (GarderZoom == 0) {
    Vue->DefinirZoom(100);
  } else {
    Vue->DefinirZoom(GarderZoom);
  }
  AfficherZoom();
  AfficherPage();
  OutilsVisibles(true);
}

void TFormVisualiserPDF::AfficherZoom() { ComboZoom->setEditText(QString::number(Vue->Zoom()) + " %"); }

void TFormVisualiserPDF::AfficherPage() {
  LabelNbPages->setText(QString::number(Vue->NbPages()));
  // The view counts pages from 0 and the field from 1: index 2 of 5 shows 3, and a document
  // without pages shows 0.
  EditPage->setText(QString::number(Vue->NbPages() > 0 ? Vue->PageCourante() + 1 : 0));
}

void TFormVisualiserPDF::Ajuster(bool Largeur) {
  const QImage image = Vue->ImagePage();
  // Without a drawn page there is nothing to measure, and a zoom of 0 would divide by zero below.
  if (image.isNull() || Vue->Zoom() <= 0) return;
  // The page's size at 100 %, from the page drawn at the zoom in force.
  const double l = image.width() * 100.0 / Vue->Zoom(), h = image.height() * 100.0 / Vue->Zoom();
  const QSize place = Vue->viewport()->size();
  double z = place.width() * 100.0 / l;
  // A page drawn 900 by 1200 at 150 % measures 600 by 800 at 100 %. In a 900 by 600 viewport the
  // width allows 150 and the height 75: fitting the width gives 150, fitting the whole page takes
  // the smaller, 75.
  if (!Largeur) z = std::min(z, place.height() * 100.0 / h);
  Vue->DefinirZoom(static_cast<int>(z));
  GarderZoom = Vue->Zoom();
  AfficherZoom();
}

// One button both applies and cancels the filter: FAnnulable true means a filter is in force and
// this press removes it. Either way the tree is rebuilt without a selection, so the viewer is
// closed and the commands are disabled until a node is chosen.
void TFormVisualiserPDF::Filtrer() {
  if (!BoutonFiltrer->isEnabled()) return;
  Vue->Fermer();
  TreeView->clear();
  if (FAnnulable) {
    // Both flags must drop before the tree is refilled, since RemplirArborescence reads
    // FFiltreDemande.
    FFiltreDemande = FAnnulable = false;
    EditFiltre->clear();
    BoutonFiltrer->setEnabled(false);
    BoutonFiltrer->setText("Filtrer");
    RemplirArborescence(CheminRepertoire, "", nullptr);
    TreeView->collapseAll();
  } else {
    RemplirArborescence(CheminRepertoire, "", nullptr);
    if (FFiltreDemande) {
      TreeView->expandAll();
      BoutonFiltrer->setText("Annuler");
      FAnnulable = true;
    }
  }
  OutilsVisibles(false);
  BoutonImprimer->setEnabled(false);
  BoutonEnregistrer->setEnabled(false);
  BoutonMail->setEnabled(false);
  LabelFichier->hide();
}

// Prints through its own opening of the displayed file, separate from the view. Returns false
// without a message when no file page is shown, the dialog is cancelled or no PDF opener is
// installed.
bool TFormVisualiserPDF::Imprimer() {
  if (!EstFichier(TreeView->currentItem()) || !Vue->PageAffichee() || !ChoisirImprimante) return false;
  std::unique_ptr<QPrinter> imprimante = ChoisirImprimante();
  if (!imprimante) return false;
  if (!TServicesImpressionVRE::OuvrirPDF) return false;
  std::unique_ptr<IDocumentPDF> document = TServicesImpressionVRE::OuvrirPDF(Vue->Fichier());
  const int nb = document ? document->NbPages() : 0;
  // Pages are numbered from 1 with both ends included. If the file cannot be opened, nb is 0, the
  // range 1 to 0 is empty, and the test before p.begin reports the error without touching the null
  // document.
  int premiere = 1, derniere = nb;
  if (imprimante->printRange() == QPrinter::PageRange && imprimante->fromPage() > 0) {
    premiere = imprimante->fromPage();
    // On a five-page file, a request for 3 to 9 prints 3 to 5, while 7 to 9 gives 7 to 5, an empty
    // range that ends in the error message.
    derniere = std::min(nb, std::max(premiere, imprimante->toPage()));
  }
  const auto orienter = [&](int n) {
    double l = 0, h = 0;
    document->TaillePage(n, l, h);
    imprimante->setPageOrientation(l > h ? QPageLayout::Landscape : QPageLayout::Portrait);
  };
  imprimante->setDocName(LabelFichier->text());
  QPainter p;
  // The orientation is set before the painter begins, and for later pages before newPage, because
  // a page already started keeps its own.
  if (premiere <= derniere) orienter(premiere);
  if (premiere > derniere || !p.begin(imprimante.get())) {
    AfficherMessage("Erreur lors de l'impression du fichier !", mtError, mbOKSeul);
    return false;
  }
  TCanevasQPainter canevas(&p);
  for (int n = premiere; n <= derniere; ++n) {
    if (n > premiere) {
      orienter(n);
      imprimante->newPage();
    }
    double l = 0, h = 0;
    document->TaillePage(n, l, h);
    // A page without a usable size gets a default one, which keeps the scale below from dividing
    // by zero.
    if (l <= 0 || h <= 0) l = 595, h = 842;
    // The page whole on the printable area, its proportions kept, at the top and centred across.
    const QRect zone = p.viewport();
    // A page of 500 by 1000 on an area of 2000 by 3000 allows scales of 4 and 3. The smaller, 3,
    // gives 1500 by 3000, and x is (2000 - 1500) / 2 = 250.
    const double echelle = std::min(zone.width() / l, zone.height() / h);
    const int lp = static_cast<int>(l * echelle), hp = static_cast<int>(h * echelle);
    const int x = (zone.width() - lp) / 2;
    document->DessinerPage(n, canevas, {x, 0, x + lp, hp});
  }
  return p.end();
}

void TFormVisualiserPDF::EnregistrerSous(const std::string& Chemin) {
  const std::string cible = ChoisirFichier ? ChoisirFichier(fs::path(Chemin).filename().string()) : std::string();
  if (cible.empty()) return;
  if (fs::exists(cible)) {
    if (AfficherMessage(fs::path(cible).filename().string() + " existe déjà. \r\nVoulez-vous le remplacer ?", mtWarning, mbYesNo) !=
        mrYes)
      return;
    std::error_code ec;
    // A failed removal is not reported here: the target still exists, so the copy below, which
    // does not overwrite, fails too and shows the error message.
    fs::remove(cible, ec);
  }
  std::error_code ec;
  if (fs::copy_file(Chemin, cible, fs::copy_options::none, ec) && !ec)
    AfficherMessage("Fichier enregistré avec succès !", mtInformation, mbOKSeul);
  else
    AfficherMessage("Erreur lors de l'enregistrement du fichier !", mtError, mbOKSeul);
}

void TFormVisualiserPDF::Enregistrer() {
  QTreeWidgetItem* n = TreeView->currentItem();
  if (n == nullptr) return;
  const std::string chemin = n->data(0, RoleChemin).toString().toStdString();
  if (EstFichier(n)) {
    EnregistrerSous(chemin);
    return;
  }
  if (AfficherMessage(Format("Vous allez enregistrer tous les fichiers du dossier \"%s\".\rVoulez-vous continuez ?",
                             fs::path(chemin).filename().string()),
                      mtConfirmation, mbYesNo) != mrYes)
    return;
  // The folder is confirmed once, but each file then opens its own save dialog; cancelling one
  // skips that file and the loop goes on.
  for (const std::string& f : ListerFichiersPDF(chemin)) EnregistrerSous(f);
}

void TFormVisualiserPDF::Envoyer() {
  QTreeWidgetItem* n = TreeView->currentItem();
  if (n == nullptr || !EnvoyerMail) return;
  const std::string chemin = n->data(0, RoleChemin).toString().toStdString();
  if (EstFichier(n)) {
    EnvoyerMail({chemin});
    return;
  }
  if (AfficherMessage(Format("Vous allez envoyer tous les fichiers du dossier \"%s\".\rVoulez-vous continuez ?",
                             fs::path(chemin).filename().string()),
                      mtConfirmation, mbYesNo) != mrYes)
    return;
  // The files go out in batches, with one mail call per batch, instead of all in a single message.
  for (const std::vector<std::string>& lot : LotsDeFichiers(ListerFichiersPDF(chemin), 32)) EnvoyerMail(lot);
}

void TFormVisualiserPDF::changeEvent(QEvent* Event) {
  TKELForm::changeEvent(Event);
  if (Event->type() != QEvent::WindowStateChange || FPlacement) return;
  const Qt::WindowStates avant = static_cast<QWindowStateChangeEvent*>(Event)->oldState();
  const QRect ecran = screen() != nullptr ? screen()->geometry() : QRect(0, 0, 1024, 768);
  // setWindowState below triggers another state change. Without this flag the nested call would
  // see a window leaving the minimised state and give it the restored place instead of the bar.
  FPlacement = true;
  if (windowState() & Qt::WindowMinimized) {
    // No task-bar icon: the window turns into a small bar, or stays the bar it is.
    TPlaceFenetre place;
    // A false result means the window keeps its present place; only the minimised state is then
    // undone.
    const bool deplacer = PlaceReduiteSynthese(y(), ecran.height(), place);
    setWindowState(Qt::WindowNoState);
    if (deplacer) setGeometry(place.Gauche, place.Haut, place.Largeur, place.Hauteur);
  } else if (windowState() == Qt::WindowNoState && (avant & (Qt::WindowMinimized | Qt::WindowMaximized))) {
    const TPlaceFenetre place = PlaceRestaureeSynthese(ecran.width(), ecran.height());
    setGeometry(place.Gauche, place.Haut, place.Largeur, place.Hauteur);
  }
  FPlacement = false;
}

// Returning true swallows the key. The page and zoom fields let through digits, Backspace and
// Enter only, so other keys, arrows included, have no effect there.
bool TFormVisualiserPDF::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress && (Objet == EditPage || Objet == ComboZoom->lineEdit())) {
    auto* k = static_cast<QKeyEvent*>(Event);
    const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool chiffre = k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9;
    if (!entree && !chiffre && k->key() != Qt::Key_Backspace) return true;
    // At most three characters typed in the zoom box (the " %" shown after a value is no typing).
    QLineEdit* zoom = ComboZoom->lineEdit();
    // Selected text is not counted since the digit replaces it: "150 %" fully selected counts 0
    // and accepts a digit, while "150" with no selection counts 3 and refuses a fourth.
    if (chiffre && Objet == zoom && zoom->text().size() - zoom->selectedText().size() >= 3) return true;
    if (!entree) return false;
    if (Objet == EditPage) {
      if (!EditPage->text().isEmpty()) {
        Vue->AllerPage(EditPage->text().toInt() - 1);
        // Rewrites the field with the page actually reached, which may differ from the number
        // typed.
        AfficherPage();
        EditPage->selectAll();
      }
      return true;
    }
    const std::string texte = Trim(ComboZoom->lineEdit()->text().toStdString());
    if (!texte.empty() && texte != "%") {
      const int z = ZoomSaisiSynthese(texte);
      Vue->DefinirZoom(z);
      GarderZoom = Vue->Zoom();
      ComboZoom->setEditText(QString::number(z) + " %");
      ComboZoom->lineEdit()->selectAll();
    }
    // Enter is consumed here even when the box is empty, so the combo box does not handle it as a
    // choice of its own.
    return true;
  }
  if (Objet == EditFiltre && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      BoutonFiltrer->click();
      return true;
    }
  }
  // The release is used because the key press has by then changed the field's text.
  if (Objet == EditFiltre && Event->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
      const bool texte = !Trim(EditFiltre->text().toStdString()).empty();
      BoutonFiltrer->setText(texte ? "Filtrer" : "Annuler");
      FFiltreDemande = texte;
      // Typing while a filter is in force clears FAnnulable, so the next press applies the new
      // text instead of cancelling. With the box emptied the flag is kept, and the button stays
      // enabled so the full tree can be restored.
      FAnnulable = !texte && FAnnulable;
      if (texte) BoutonFiltrer->setEnabled(true);
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

// All callers share one window. CreerFiche receives the same static pointer at every call, and the
// pointer must be set when it returns, as it is dereferenced at once.
TFormVisualiserPDF& FormVisualiserPDF() {
  static TFormVisualiserPDF* fiche = nullptr;
  CreerFiches().CreerFiche(fiche);
  return *fiche;
}

}  // namespace kel
