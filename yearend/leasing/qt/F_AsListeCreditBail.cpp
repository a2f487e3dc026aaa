#include "yearend/leasing/qt/F_AsListeCreditBail.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "accounting/Analytique.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/leasing/GenerationCreditBail.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/leasing/qt/F_EditionAsCreditBailEtats.h"
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"
#include "yearend/loans/ChoixEcriture.h"
#include "yearend/periodic/qt/F_EditionAsControleChargeExterne.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/loans/qt/F_AsEmpruntModifierNumero.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"
#include "dossier/context/Monnaies.h"

namespace kel {

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }

QPushButton* BoutonListe(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

std::string Date(TDateTime D) { return D == 0 ? std::string() : DateToStr(D); }

// Case ignored, UTF-8 kept: the comparison is made on Qt's folding.
bool CommencePar(const std::string& Texte, const std::string& Debut) {
  return Q(Texte).startsWith(Q(Debut), Qt::CaseInsensitive);
}

}  // namespace

TFormAsListeCreditBail::TFormAsListeCreditBail(TTypeFinancement TypeFinancement, QWidget* Parent)
    : TFicheBDD(Parent), FTypeFinancement(TypeFinancement) {
  const bool locFi = TypeFinancement == tfLocationFinanciere;
  setObjectName("FormAsListeCreditBail");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  DBGridListe = new QTableWidget(0, NbColonnes, this);
  DBGridListe->setObjectName("DBGridListe");
  DBGridListe->setHorizontalHeaderLabels({QString::fromUtf8("N° du contrat"), QString::fromUtf8("Cpt. comptable"),
                                          "Organisme", "Objet", QString::fromUtf8("Date org."),
                                          QString::fromUtf8(locFi ? "Date fin" : "Date rach."), "G.", ""});
  DBGridListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridListe->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridListe->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridListe->installEventFilter(this);
  DBGridListe->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenuGrille = new QMenu(this);
  ActionModifierNumero = PopupMenuGrille->addAction(QString::fromUtf8("Modifier le numéro de contrat"));
  ActionDupliquer = PopupMenuGrille->addAction(QString::fromUtf8("Dupliquer le crédit bail"));
  connect(ActionModifierNumero, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ModifierNumero(false); }); });
  connect(ActionDupliquer, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ModifierNumero(true); }); });
  connect(DBGridListe, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    PopupMenuGrille->popup(DBGridListe->viewport()->mapToGlobal(P));
  });

  BitBtnAjouter = BoutonListe(this, "BitBtnAjouter", locFi ? "&Ajouter locations..." : "&Ajouter crédit-bail...");
  BitBtnModifier = BoutonListe(this, "BitBtnModifier", locFi ? "&Modifier locations..." : "&Modifier crédit-bail...");
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  connect(DBGridListe, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  BitBtnSupprimer = BoutonListe(this, "BitBtnSupprimer", locFi ? "&Supprimer locations..." : "&Supprimer crédit-bail...");
  BitBtnCocher = BoutonListe(this, "BitBtnCocher", "Sé&lection");
  BitBtnParametre = BoutonListe(this, "BitBtnParametre", "&Paramètres...");
  BitBtnSupprimerEcriture = BoutonListe(this, "BitBtnSupprimerEcriture", "S&uppr. écr.");
  BitBtnCreer = BoutonListe(this, "BitBtnCreer", "Créer les écritures...");
  BitBtnRapprochement = BoutonListe(this, "BitBtnRapprochement", "Rapprochement...");
  BitBtnFermer = BoutonListe(this, "BitBtnFermer", "&Fermer");
  CBoutonListeEdition = BoutonListe(this, "CBoutonListeEdition", "&Edition");
  MenuEdition = new QMenu(CBoutonListeEdition);
  ActionCaracteristiques = MenuEdition->addAction(QString::fromUtf8("Caractéristiques"));
  ActionEcheanciers = MenuEdition->addAction(QString::fromUtf8("Echéanciers"));
  ActionListeTous = MenuEdition->addAction("Liste des crédits bails (tous)");
  ActionListeSelection = MenuEdition->addAction(QString::fromUtf8("Liste des crédits bails (sélectionnés)"));
  ActionAmortFinancier = MenuEdition->addAction("Tableau d'amortissements financiers");
  ActionComparaison = MenuEdition->addAction("Comparaison loyers / retraitements financiers");
  connect(ActionEcheanciers, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { ImprimerAvecChoix(ecbEcheancier); }); });
  connect(ActionAmortFinancier, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { ImprimerAvecChoix(ecbAmortFinancier); }); });
  ActionChargesConstatees = MenuEdition->addAction(QString::fromUtf8("Charges Constatées par avance"));
  ActionJustification = MenuEdition->addAction("Justification des comptes de charges");
  ActionRedevances = MenuEdition->addAction(QString::fromUtf8("Redevances à payer"));
  ActionControleChargesExternes = MenuEdition->addAction(QString::fromUtf8("Contrôle des charges externes"));
  connect(ActionControleChargesExternes, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] {
      TFormEditionAsControleChargeExterne e(this);
      e.FctCode = "RCRB";
      e.Previsualiser();
    });
  });
  CBoutonListeEdition->setMenu(MenuEdition);
  for (auto [action, etat, selection] : {std::tuple{ActionCaracteristiques, ecbCaracteristique, false},
                                         std::tuple{ActionListeTous, ecbListe, false},
                                         std::tuple{ActionListeSelection, ecbListe, true},
                                         std::tuple{ActionComparaison, ecbCompLoyerRetraitFin, false},
                                         std::tuple{ActionChargesConstatees, ecbChargeConstAvance, false},
                                         std::tuple{ActionJustification, ecbJustifCompteCharge, false},
                                         std::tuple{ActionRedevances, ecbRedevanceAPayer, false}})
    connect(action, &QAction::triggered, this, [this, etat, selection] {
      ExecuterActionFenetre([this, etat, selection] { ImprimerEtatCreditBail(this, etat, FTypeFinancement, selection); });
    });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BitBtnCocher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BasculerSelection(); }); });
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] { TFormAsCreditBailParamCompte::AfficherFeuille(FTypeFinancement); });
  });
  connect(BitBtnSupprimerEcriture, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      if (SupprimerEcrituresCreditBail(FTypeFinancement)) GererBouton();
    });
  });
  connect(BitBtnCreer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Generer(); }); });
  connect(BitBtnRapprochement, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Rapprocher(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });

  CheckBoxTermine = new QCheckBox(QString::fromUtf8("Masquer les contrats terminés"), this);
  CheckBoxTermine->setObjectName("CheckBoxTermine");
  connect(CheckBoxTermine, &QCheckBox::toggled, this, [this] { ExecuterActionFenetre([this] { Rafraichir(); }); });
  auto* recherche = new QGroupBox("Rechercher", this);
  recherche->setObjectName("RadioGroupRechercher");
  RadioNumero = new QRadioButton(QString::fromUtf8("N° du contrat"), recherche);
  RadioOrganisme = new QRadioButton("Organisme", recherche);
  RadioObjet = new QRadioButton("Objet", recherche);
  RadioNumero->setChecked(true);
  EditRechercher = new QLineEdit(recherche);
  EditRechercher->setObjectName("EditRechercher");
  auto* lr = new QHBoxLayout(recherche);
  for (QRadioButton* r : {RadioNumero, RadioOrganisme, RadioObjet}) {
    lr->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) Rechercher();
    });
  }
  lr->addWidget(EditRechercher, 1);
  connect(EditRechercher, &QLineEdit::textChanged, this, [this] { Rechercher(); });

  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, BitBtnCocher, BitBtnParametre, BitBtnSupprimerEcriture, BitBtnCreer,
                         CBoutonListeEdition, BitBtnRapprochement})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(DBGridListe, 1);
  auto* bas = new QHBoxLayout;
  bas->addWidget(recherche, 1);
  bas->addWidget(CheckBoxTermine);
  gauche->addLayout(bas);
  auto* l = new QHBoxLayout(this);
  l->addLayout(gauche, 1);
  l->addLayout(boutons);
  resize(980, 520);
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) {
    ExecuterActionFenetre([this] {
      if (ChargerListeCreditBail(FTypeFinancement, false).empty() && EcrituresCreditBailExistent(FTypeFinancement) &&
          KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer ses écritures "
                                  "comptables ?",
                                  mtConfirmation, mbYesNo) == mrYes)
        SupprimerEcrituresCreditBail(FTypeFinancement);
    });
  };
  ApresCreation();
}

void TFormAsListeCreditBail::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ExecuterModal(*this);
}

void TFormAsListeCreditBail::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  const bool locFi = FTypeFinancement == tfLocationFinanciere;
  setWindowTitle(Q((locFi ? "Liste des locations financières au " : "Liste des crédits-bails au ") +
                   DateToStr(DateRevision())));
  {
    const QSignalBlocker bloque(CheckBoxTermine);
    CheckBoxTermine->setChecked(false);
  }
  Rafraichir();
}

void TFormAsListeCreditBail::Rafraichir() {
  const std::string courant = NumeroCourant();
  FLignes = ChargerListeCreditBail(FTypeFinancement, CheckBoxTermine->isChecked());
  DBGridListe->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneListeCreditBail& c = FLignes[static_cast<size_t>(r)];
    const std::vector<std::string> cellules{c.Numero, c.Compte, c.Organisme, c.Objet, Date(c.DateOrg),
                                            Date(c.DateRachat), c.DaaId >= 0 ? "G" : "", c.Cocher ? "X" : ""};
    for (int k = 0; k < NbColonnes; ++k) DBGridListe->setItem(r, k, new QTableWidgetItem(Q(cellules[static_cast<size_t>(k)])));
  }
  AllerA(courant);
  GererBouton();
}

void TFormAsListeCreditBail::AllerA(const std::string& Numero) {
  if (FLignes.empty()) return;
  const auto it = std::find_if(FLignes.begin(), FLignes.end(),
                               [&Numero](const TLigneListeCreditBail& l) { return l.Numero == Numero; });
  DBGridListe->setCurrentCell(it == FLignes.end() ? 0 : static_cast<int>(it - FLignes.begin()), 0);
}

std::string TFormAsListeCreditBail::NumeroCourant() const {
  const int r = DBGridListe->currentRow();
  return r >= 0 && r < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(r)].Numero : std::string();
}

void TFormAsListeCreditBail::GererBouton() {
  const bool lignes = !FLignes.empty();
  for (QPushButton* b : {BitBtnModifier, BitBtnSupprimer, BitBtnCocher, CBoutonListeEdition}) b->setEnabled(lignes);
  for (QAction* a : {ActionModifierNumero, ActionDupliquer}) a->setEnabled(lignes);
  BitBtnSupprimerEcriture->setEnabled(EcrituresCreditBailExistent(FTypeFinancement));
  const bool coche = CompterCreditBailCoches(FTypeFinancement) > 0;
  BitBtnCreer->setEnabled(coche);
  BitBtnRapprochement->setEnabled(coche);
}

void TFormAsListeCreditBail::Rechercher() {
  const std::string texte = EditRechercher->text().toStdString();
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneListeCreditBail& c = FLignes[static_cast<size_t>(r)];
    const std::string& valeur = RadioOrganisme->isChecked() ? c.Organisme : RadioObjet->isChecked() ? c.Objet : c.Numero;
    if (CommencePar(valeur, texte)) {
      DBGridListe->setCurrentCell(r, 0);
      return;
    }
  }
}

void TFormAsListeCreditBail::Ajouter() {
  TFormAsCreditBail f(FTypeFinancement, this);
  const std::string numero = f.AfficherFeuille("");
  Rafraichir();
  if (!numero.empty()) AllerA(numero);
}

void TFormAsListeCreditBail::Modifier() {
  const std::string numero = NumeroCourant();
  if (numero.empty()) {
    Ajouter();
    return;
  }
  TFormAsCreditBail f(FTypeFinancement, this);
  f.AfficherFeuille(numero);
  Rafraichir();
}

void TFormAsListeCreditBail::Supprimer() {
  const std::string numero = NumeroCourant();
  if (numero.empty()) return;
  const char* question = FTypeFinancement == tfLocationFinanciere
                             ? "Etes-vous sûr de vouloir supprimer l'ensemble des données de cette location financière ?"
                             : "Etes-vous sûr de vouloir supprimer l'ensemble des données de ce crédit-bail ?";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  TAttente attente("AttenteSupprimer");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&numero](TAttente*) { SupprimerCreditBail(numero); };
  attente.Executer();
  Rafraichir();
}

void TFormAsListeCreditBail::BasculerSelection() {
  const std::string numero = NumeroCourant();
  if (numero.empty()) return;
  BasculerCocheCreditBail(numero);
  Rafraichir();
}

void TFormAsListeCreditBail::ModifierNumero(bool Copier) {
  const std::string ancien = NumeroCourant();
  if (ancien.empty()) return;
  std::string nouveau;
  if (DemanderNumero) {
    if (!DemanderNumero(ancien, nouveau)) return;
  } else {
    TFormAsEmpruntModifierNumero d(this);
    if (!d.AfficherFeuille(ancien, "CreditBail")) return;
    nouveau = d.NouveauNumero();
  }
  if (nouveau.empty()) return;
  if (CreditBailExiste(nouveau)) {
    KelMessageDlg::Afficher("Ce numero existe déjà!", mtWarning, mbOKSeul);
    return;
  }
  TAttente attente(Copier ? "AttenteDupliquer" : "AttenteModifier");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente*) {
    if (Copier)
      DupliquerCreditBail(ancien, nouveau);
    else
      ModifierNumeroCreditBail(ancien, nouveau);
  };
  attente.Executer();
  Rafraichir();
  AllerA(nouveau);
}

void TFormAsListeCreditBail::Generer() {
  const bool locFi = FTypeFinancement == tfLocationFinanciere;
  TFormAsChoixEcriture choix(TableChoixCreditBail(FTypeFinancement), TableJournalCreditBail(FTypeFinancement), this);
  TGenererEcritureAssistant gen;
  gen.SetGererAnalytique(GestionAnalytiqueActive());
  gen.CreerTableTemporaire();
  gen.MultiEcriture = true;
  gen.SousTitre = locFi ? "Locations financières" : "Crédits-bails";
  TGenerationCreditBail run(choix.Choix, gen, FTypeFinancement);
  struct TFin {
    TFormAsListeCreditBail& Liste;
    ~TFin() { Liste.GererBouton(); }
  } fin{*this};
  if (!run.Demarrer()) return;
  choix.GroupBoxFinAnnee->setTitle(QString::fromUtf8("Charges constatées d'avance et à payer"));
  choix.GroupBoxExtraComptable->setTitle(QString::fromUtf8("Extra-comptables"));
  if (!choix.AfficherFeuille() || gen.NombreEcritureAGenerer() <= 0) return;
  gen.SetFctCode("RCRB");
  gen.Previsualiser();
  if (!gen.Transfert()) return;
  TAttente attente("AttenteSupprimer");
  attente.SetTexte("Mise à jour des écritures");
  attente.SetValeurMax(static_cast<int>(run.ListeEntierEcrParRefCreer.size()));
  attente.SurTraitement = [&run](TAttente* A) { run.SupprimerEcrituresRemplacees(A); };
  attente.Executer();
  Rafraichir();
}

void TFormAsListeCreditBail::Rapprocher() {
  const bool locFi = FTypeFinancement == tfLocationFinanciere;
  TChoixEcriture choix(TableChoixCreditBail(FTypeFinancement), TableJournalCreditBail(FTypeFinancement));
  TGenererEcritureAssistant gen;
  gen.SetGererAnalytique(GestionAnalytiqueActive());
  gen.CreerTableTemporaire();
  gen.MultiEcriture = true;
  gen.SousTitre = locFi ? "Locations financières" : "Crédits-bails";
  gen.SetTitreRapprochement(locFi ? "Rapprochement comptabilité/locations financières"
                                  : "Rapprochement comptabilité/crédits-bails");
  TGenerationCreditBail run(choix, gen, FTypeFinancement);
  run.Preparer();
  // The choice without its window: every month created into the pending tables, the journal left unchecked.
  choix.FControlerJournal = false;
  choix.SetJnlCodeEch("#DAZ");
  choix.FNumEcrFinAnnee = 0;
  choix.CocheEcritureFinAnnee = true;
  choix.CocheExtraComptable = false;
  choix.AttenteExtraComptable.SurTraitement = nullptr;
  choix.CocheInclureNP1 = true;
  choix.ChargerPeriode();
  choix.ChoisirActionPourTous(tacCreer);
  choix.GenererEcriture();
  choix.FControlerJournal = true;
  gen.SetFctCode("RCRB");
  gen.Rapprocher(nroEcriture, coImmobilisation);
}

bool TFormAsListeCreditBail::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridListe && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Delete) {
      if (!(k->modifiers() & Qt::ControlModifier)) ExecuterActionFenetre([this] { Supprimer(); });
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ExecuterActionFenetre([this] { Modifier(); });
      return true;
    }
    if (k->key() == Qt::Key_Space) {
      const int r = DBGridListe->currentRow();
      ExecuterActionFenetre([this] { BasculerSelection(); });
      if (r + 1 < DBGridListe->rowCount()) DBGridListe->setCurrentCell(r + 1, 0);
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormAsListeCreditBail::ImprimerAvecChoix(int Etat) {
  TFormAsEmpruntSelectEdition choix(this);
  choix.SetMonnaie(MonnaieDossier());
  if (choix.ShowModal() != mrOk) return;
  ImprimerEtatCreditBail(this, static_cast<TEtatCreditBail>(Etat), FTypeFinancement, false, choix.Monnaie(),
                         choix.SousTotal());
}

void OuvrirListeCreditBail(TTypeFinancement TypeFinancement) {
  TFormAsListeCreditBail liste(TypeFinancement, QApplication::activeWindow());
  liste.AfficherFeuille();
}

}  // namespace kel
