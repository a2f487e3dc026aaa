// The manual lettering window (see F_LettrageManu.h).
#include "accounting/lettering/qt/F_LettrageManu.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "accounting/lettering/qt/F_LettrageAuto.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

QString QManu(const std::string& Texte) { return QString::fromStdString(Texte); }

QString Montant(Currency C) { return QManu(KELFormater::Nombre(C, ktcMonnetaireSansZero)); }

}  // namespace

TFormLettrageManu::TFormLettrageManu(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormLettrageManu");
  setWindowTitle("Lettrage manuel");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  AutoriserSaisie = AutoriserFonction("CSAI");
  Confirmer = [](const std::string& Question) {
    return KelMessageDlg::Afficher(Question, mtConfirmation, (1u << mbYes) | (1u << mbNo)) == mrYes;
  };
  auto* principal = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  auto* entete = new QGridLayout;
  entete->addWidget(new QLabel("Compte", this), 0, 0);
  entete->addWidget(new QLabel(QString::fromUtf8("Libellé"), this), 0, 1);
  LabelCompte = new QLabel(this);
  LabelCompte->setObjectName("LabelCompte");
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelLibelle");
  entete->addWidget(LabelCompte, 1, 0);
  entete->addWidget(LabelLibelle, 1, 1);
  gauche->addLayout(entete);
  Grille = new QTableWidget(this);
  Grille->setObjectName("DBGridLignes");
  Grille->setColumnCount(12);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Basculer(); });
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    FRegles.Trier(Colonne);
    RemplirGrille();
  });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { Rafraichir(); });
  gauche->addWidget(Grille);
  auto* bas = new QHBoxLayout;
  CheckBoxLettrees = new QCheckBox(QString::fromUtf8("Affichage des écritures lettrées totalement"), this);
  CheckBoxLettrees->setObjectName("CheckBoxLettrees");
  CheckBoxEviter = new QCheckBox(QString::fromUtf8("&Eviter comptes sans écritures lettrables (arrêt pour les écritures <0)"), this);
  CheckBoxEviter->setObjectName("CheckBoxEviter");
  CheckBoxEviter->setChecked(true);
  LabelEcart = new QLabel(this);
  LabelEcart->setObjectName("LabelEcart");
  bas->addWidget(CheckBoxLettrees);
  bas->addWidget(CheckBoxEviter);
  bas->addWidget(new QLabel("Ecart", this));
  bas->addWidget(LabelEcart);
  gauche->addLayout(bas);
  CheckBoxTVA = new QCheckBox("Affectation de la TVA sur les encaissements selon le lettrage", this);
  CheckBoxTVA->setObjectName("CheckBoxTVA");
  gauche->addWidget(CheckBoxTVA);
  principal->addLayout(gauche, 1);

  auto* droite = new QVBoxLayout;
  const auto bouton = [&](const char* Texte, const char* Nom) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), this);
    b->setObjectName(Nom);
    b->setAutoDefault(false);
    droite->addWidget(b);
    return b;
  };
  BitBtnLettrer = bouton("&Lettrer", "BitBtnLettrer");
  BitBtnLettrer->setDefault(true);
  BitBtnAnnuler = bouton("A&nnuler", "BitBtnAnnuler");
  BitBtnSelecTous = bouton("Sélec. tous", "BitBtnSelecTous");
  BitBtnDeselecTous = bouton("Désélec. tous", "BitBtnDeselecTous");
  BitBtnContrepartie = bouton("Contre&partie...", "BitBtnContrepartie");
  BitBtnContrepartie->setToolTip("Contrepartie de la sélection (F9)");
  BitBtnSaisie = bouton("&Saisie...", "BitBtnSaisie");
  BitBtnSaisie->setToolTip("Saisie des écritures... (F10)");
  BitBtnLettrageAuto = bouton("Lettr. au&to...", "BitBtnLettrageAuto");
  BitBtnRecherche = bouton("Rec&h. ecr...", "BitBtnRecherche");
  BitBtnTVA = bouton("T&VA encais.", "BitBtnTVA");
  BitBtnTVA->setToolTip("Saisie de la TVA sur encaissement");
  droite->addStretch();
  BitBtnFermer = bouton("&Fermer", "BitBtnFermer");
  principal->addLayout(droite);
  // The windows these open are not part of this program yet.
  for (QPushButton* b : {BitBtnContrepartie, BitBtnSaisie, BitBtnRecherche, BitBtnTVA}) b->setEnabled(false);

  Popup = new QMenu(this);
  ActionLettrerJusqua = Popup->addAction(QString::fromUtf8("Lettrer jusqu'à la ligne en cours"));
  ActionSelectJusqua = Popup->addAction(QString::fromUtf8("Sélectionner jusqu'à la ligne en cours"));
  ActionSelectGroupe = Popup->addAction(QString::fromUtf8("Sélectionner l'ensemble des lignes du lettrage"));
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    Rafraichir();
    Popup->popup(Grille->viewport()->mapToGlobal(P));
  });
  connect(ActionLettrerJusqua, &QAction::triggered, this, [this] {
    const int l = LigneCourante();
    if (l < 0) return;
    FRegles.LettrerJusqua(static_cast<size_t>(l));
    RemplirGrille();
  });
  connect(ActionSelectJusqua, &QAction::triggered, this, [this] {
    const int l = LigneCourante();
    if (l < 0) return;
    FRegles.SelectionnerJusqua(static_cast<size_t>(l));
    RemplirGrille();
    AllerALaLigne(l);
  });
  connect(ActionSelectGroupe, &QAction::triggered, this, [this] {
    const int l = LigneCourante();
    if (l < 0) return;
    FRegles.SelectionnerGroupe(static_cast<size_t>(l));
    RemplirGrille();
    AllerALaLigne(l);
  });

  connect(BitBtnLettrer, &QPushButton::clicked, this, [this] { Lettrer(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    FRegles.Annuler();
    RemplirGrille();
  });
  connect(BitBtnSelecTous, &QPushButton::clicked, this, [this] {
    const int l = LigneCourante();
    FRegles.SelectionnerTout();
    RemplirGrille();
    AllerALaLigne(l);
  });
  connect(BitBtnDeselecTous, &QPushButton::clicked, this, [this] {
    const int l = LigneCourante();
    FRegles.DeselectionnerTout();
    RemplirGrille();
    AllerALaLigne(l);
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { accept(); });
  connect(CheckBoxLettrees, &QCheckBox::toggled, this, [this](bool Coche) {
    FRegles.AfficherLettreesTotalement = Coche;
    FRegles.ChargerComptesLettrables();
    FRegles.ChargerLignes();
    RemplirGrille();
  });
  connect(CheckBoxTVA, &QCheckBox::toggled, this, [this](bool Coche) { FRegles.AffecterTVAEncDec = Coche; });
  connect(BitBtnLettrageAuto, &QPushButton::clicked, this, [this] {
    if (FLettrageAuto == nullptr) FLettrageAuto = new TFormLettrageAuto(this);
    FLettrageAuto->Reinitialiser();
    FLettrageAuto->SetCptCode(FRegles.CompteCourant());
    if (FLettrageAuto->AfficherFeuille() == mrOk) {
      if (!CheckBoxLettrees->isChecked()) FRegles.ChargerComptesLettrables();
      FRegles.ChargerLignes();
      RemplirGrille();
    }
  });
  FRegles.SurGenerationTVA = [this](TTableTVAEncDec& Table) {
    if (FLettrageAuto == nullptr) FLettrageAuto = new TFormLettrageAuto(this);
    FLettrageAuto->kbmMemTableGenererEncDec = Table;
    FLettrageAuto->GenererAutoEncDec();
  };
  ApresCreation();
}

TFormLettrageManu::~TFormLettrageManu() = default;

void TFormLettrageManu::SetCocherLettrage(bool Valeur) { CheckBoxLettrees->setChecked(Valeur); }

int TFormLettrageManu::AfficherFeuille(bool SaisieEnGrille) {
  (void)SaisieEnGrille;
  FRegles.GestionLetPartiel = LettragePartielAutorise();
  FRegles.AfficherLettreesTotalement = CheckBoxLettrees->isChecked();
  FRegles.GenEcritureLocal = GenEcritureLocal;
  if (!FRegles.ChargerComptes()) {
    KelMessageDlg::Afficher("Aucun compte lettrable !", mtWarning, mbOKSeul);
    return mrCancel;
  }
  FRegles.ChargerComptesLettrables();
  FRegles.AllerA(CptCode);
  BitBtnLettrageAuto->setEnabled(AutoriserFonction("CLEA"));
  Grille->setColumnHidden(3, !NumerotationFactureActive());
  FRegles.Trier(0);
  if (FRegles.OrdreTrieDesc()) FRegles.Trier(0);
  ChangerCompte();
  if (LeCode > 0) {
    for (size_t i = 0; i < FRegles.Lignes().size(); ++i)
      if (FRegles.Lignes()[i].LE_CODE == LeCode) AllerALaLigne(static_cast<int>(i));
  }
  const int resultat = ExecuterModal(*this);
  return resultat == QDialog::Accepted ? mrOk : mrCancel;
}

void TFormLettrageManu::hideEvent(QHideEvent* Event) {
  CptCode = FRegles.CompteCourant();
  FRegles.ReinitialiserSelection();
  LeCode = 0;
  TFicheBDD::hideEvent(Event);
}

void TFormLettrageManu::ChangerCompte() {
  FRegles.ChargerLignes();
  const std::string& compte = FRegles.CompteCourant();
  LabelCompte->setText(QManu(compte));
  for (const TCompteLettrageManu& c : FRegles.Comptes())
    if (c.Code == compte) {
      LabelLibelle->setText(QManu(c.Libelle));
      // VAT on receipts by lettering: the account's category and the dossier's setting for it.
      const bool tva = (c.Categ == "C" && SaisieEncaissementsClients()) || (c.Categ == "F" && SaisieDecaissementsFournisseurs());
      if (!tva) CheckBoxTVA->setChecked(false);
      CheckBoxTVA->setEnabled(tva);
    }
  RemplirGrille();
  AllerALaLigne(0);
}

int TFormLettrageManu::LigneCourante() const {
  const int l = Grille->currentRow();
  return l >= 0 && static_cast<size_t>(l) < FRegles.Lignes().size() ? l : -1;
}

void TFormLettrageManu::AllerALaLigne(int Ligne) {
  if (Ligne >= 0 && Ligne < Grille->rowCount()) Grille->setCurrentCell(Ligne, 0);
  Rafraichir();
}

void TFormLettrageManu::RemplirGrille() {
  const int courante = Grille->currentRow();
  const std::vector<std::string> titres = FRegles.TitresColonnes();
  QStringList entetes;
  for (const std::string& t : titres) entetes << QManu(t);
  Grille->setHorizontalHeaderLabels(entetes);
  for (int c = 0; c < Grille->columnCount(); ++c) {
    if (QTableWidgetItem* e = Grille->horizontalHeaderItem(c)) {
      QFont f = e->font();
      f.setBold(c == FRegles.DerColTrier());
      e->setFont(f);
    }
  }
  const auto& lignes = FRegles.Lignes();
  QSignalBlocker bloque(Grille);
  Grille->setRowCount(static_cast<int>(lignes.size()));
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneLettrageManu& l = lignes[i];
    const QString cellules[12] = {QManu(DateToStr(l.LE_DATE)), QManu(l.JNL_CODE), QManu(l.LE_PIECE), QManu(l.LE_FACTURE), QManu(l.LE_LIB),
                                  Montant(l.LE_DEB_PIV), QManu(l.LE_LET_TEMP()), QString(), Montant(l.LE_CRE_PIV),
                                  Montant(l.LE_SOLDE_CUM), Montant(l.LE_DEB_PIV != Currency() ? l.LE_DEB_PIV : l.LE_CRE_PIV),
                                  Montant(l.LE_DEB_PIV != Currency() ? l.LE_DEB_PIV : l.LE_CRE_PIV)};
    for (int c = 0; c < 12; ++c) {
      auto* item = new QTableWidgetItem(cellules[c]);
      if (c == 5 || c >= 8) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == 6 && !l.LE_SELECT && !l.LE_LET.empty())
        item->setForeground(l.LE_LET_PARTIEL ? QColor(Qt::red) : QColor(Qt::darkGreen));
      Grille->setItem(static_cast<int>(i), c, item);
    }
  }
  if (courante >= 0 && courante < Grille->rowCount()) Grille->setCurrentCell(courante, 0);
  Rafraichir();
}

void TFormLettrageManu::Rafraichir() {
  const int l = LigneCourante();
  const TLettrageManuel::TEtatBouton b = FRegles.Bouton(l < 0 ? SIZE_MAX : static_cast<size_t>(l));
  BitBtnLettrer->setText(QManu(b.Libelle));
  BitBtnLettrer->setEnabled(b.Actif);
  BitBtnAnnuler->setEnabled(FRegles.TypeLettrage() != tlAucun);
  BitBtnSelecTous->setEnabled(FRegles.TypeLettrage() != tlDelettrage);
  BitBtnDeselecTous->setEnabled(FRegles.TypeLettrage() != tlDelettrage);
  LabelEcart->setText(QManu(KELFormater::Nombre(FRegles.Ecart(), ktcMonnetaire)));
  const bool ligne = l >= 0;
  ActionLettrerJusqua->setEnabled(ligne && FRegles.LettrerJusquaPossible(static_cast<size_t>(l)));
  ActionSelectJusqua->setEnabled(ligne && FRegles.TypeLettrage() != tlDelettrage);
  ActionSelectGroupe->setEnabled(ligne && FRegles.SelectionnerGroupePossible(static_cast<size_t>(l)));
}

void TFormLettrageManu::Basculer() {
  const int l = LigneCourante();
  if (l < 0) return;
  FRegles.Basculer(static_cast<size_t>(l));
  RemplirGrille();
  if (l + 1 < Grille->rowCount()) AllerALaLigne(l + 1);
}

void TFormLettrageManu::Lettrer() {
  const int l = LigneCourante();
  FRegles.Lettrer(l < 0 ? SIZE_MAX : static_cast<size_t>(l), Confirmer);
  if (!CheckBoxLettrees->isChecked()) FRegles.ChargerComptesLettrables();
  RemplirGrille();
  AllerALaLigne(0);
}

bool TFormLettrageManu::eventFilter(QObject* Objet, QEvent* Event) {
  // The grid's keys: the space bar toggles the row, F7 and F8 move between accounts.
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    if (touche->key() == Qt::Key_Space || touche->key() == Qt::Key_F7 || touche->key() == Qt::Key_F8) {
      KeyDown(touche);
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormLettrageManu::KeyDown(QKeyEvent* Event) {
  const bool shift = Event->modifiers() & Qt::ShiftModifier;
  const bool eviter = CheckBoxEviter->isChecked();
  if (Event->key() == Qt::Key_F7 || Event->key() == Qt::Key_F8) {
    Event->accept();
    bool change = false;
    if (Event->key() == Qt::Key_F7) {
      if (shift) {
        FRegles.AllerA("");
        change = true;
      } else {
        change = FRegles.Precedent(eviter);
      }
    } else if (shift) {
      while (FRegles.Suivant(false)) change = true;
    } else {
      change = FRegles.Suivant(eviter);
    }
    (void)change;
    ChangerCompte();
    return;
  }
  if (Event->key() == Qt::Key_Space) {
    Event->accept();
    Basculer();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

}  // namespace kel
