#include "yearend/loans/qt/F_AsListeEmprunt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "accounting/Analytique.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/KELListes.h"
#include "yearend/loans/ChoixEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/loans/AgregatsEmprunt.h"
#include "yearend/loans/GenerationEmprunt.h"
#include "yearend/loans/qt/F_AsChoixEcriture.h"
#include "yearend/loans/qt/F_AsEmprunt.h"
#include "yearend/loans/qt/F_AsEmpruntModifierNumero.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"
#include "yearend/loans/qt/F_EditionAsEmpruntTableauAmortissement.h"
#include "yearend/loans/qt/F_EditionAsEmpruntEtats.h"
#include "yearend/loans/qt/F_AsEmpruntSelectionPeriode.h"
#include "yearend/loans/EtatsEmprunt.h"
#include "reports/ui/U_EditionTableau.h"
#include "dossier/context/Monnaies.h"
#include "yearend/loans/qt/F_AsSuspensLotEmprunt.h"
#include "yearend/loans/qt/F_EmpruntParamCompte.h"

namespace kel {

namespace {

QString QListe(const std::string& S) { return QString::fromStdString(S); }

std::string Montant(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

QPushButton* BoutonListe(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TFormAsListeEmprunt::TFormAsListeEmprunt(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsListeEmprunt");
  setWindowTitle("Liste des emprunts");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  DBGridListe = new QTableWidget(0, NbColonnes, this);
  DBGridListe->setObjectName("DBGridListe");
  DBGridListe->setHorizontalHeaderLabels({QString::fromUtf8("N° du contrat"), QString::fromUtf8("Cpt. comptable"),
                                          QString::fromUtf8("Prêteur"), "Objet", "G.", "DA", QString::fromUtf8("Capital dû"),
                                          "Solde cpt.", QString::fromUtf8("Écart"), ""});
  DBGridListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridListe->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridListe->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridListe->installEventFilter(this);
  DBGridListe->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridListe, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  PopupMenuGrille = new QMenu(this);
  ActionModifierNumero = PopupMenuGrille->addAction(QString::fromUtf8("Modifier le numéro de contrat..."));
  ActionDupliquer = PopupMenuGrille->addAction(QString::fromUtf8("Dupliquer cet emprunt..."));
  connect(ActionModifierNumero, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ModifierNumero(false); }); });
  connect(ActionDupliquer, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ModifierNumero(true); }); });
  ActionDossierAnnuel = PopupMenuGrille->addAction(QString::fromUtf8("Ajouter au dossier annuel"));
  connect(ActionDossierAnnuel, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] {
      const std::string numero = NumeroCourant();
      if (numero.empty()) return;
      BasculerDossierAnnuelEmprunt(numero);
      Rafraichir();
    });
  });
  connect(DBGridListe, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    ActualiserDossierAnnuel();
    PopupMenuGrille->popup(DBGridListe->viewport()->mapToGlobal(P));
  });
  BitBtnAjouter = BoutonListe(this, "BitBtnAjouter", "&Ajouter un emprunt...");
  BitBtnModifier = BoutonListe(this, "BitBtnModifier", "&Modifier un emprunt...");
  BitBtnSupprimer = BoutonListe(this, "BitBtnSupprimer", "&Supprimer emprunt ...");
  BitBtnSelectionner = BoutonListe(this, "BitBtnSelectionner", "Sé&lectionner");
  BitBtnParametres = BoutonListe(this, "BitBtnParametres", "&Paramètres...");
  BitBtnSupprEcr = BoutonListe(this, "BitBtnSupprEcr", "S&uppr Ecr.");
  BitBtnCreer = BoutonListe(this, "BitBtnCreer", "Créer les écritures...");
  BitBtnRapprochement = BoutonListe(this, "BitBtnRapprochement", "Rapprochement...");
  connect(BitBtnRapprochement, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Rapprocher(); }); });
  BitBtnEditions = BoutonListe(this, "BitBtnEditions", "&Editions");
  MenuEditions = new QMenu(BitBtnEditions);
  const char* const etats[] = {"Couru non échu (terme échu)",
                               "Charges constatées d'avance (terme à échoir)",
                               "Non couru non échu",
                               "Mouvements de l'exercice",
                               "Etat des échéances des emprunts",
                               "Justification des intérêts des emprunts",
                               "Justification des assurances sur emprunts",
                               "Justification des commissions sur emprunts",
                               "Etat des garanties",
                               "Liste des emprunts (sans les comptes)",
                               "Liste des emprunts (avec les comptes)",
                               "Caractéristiques des emprunts"};
  for (int i = 0; i < static_cast<int>(std::size(etats)); ++i) {
    QAction* a = MenuEditions->addAction(QString::fromUtf8(etats[i]));
    connect(a, &QAction::triggered, this, [this, i] { ExecuterActionFenetre([this, i] { ImprimerEtat(i); }); });
    ActionsEtats.push_back(a);
  }
  ActionEtatPrevisionnel = MenuEditions->addAction(QString::fromUtf8("Etat prévisionnel des emprunts"));
  ActionRecapB4 = MenuEditions->addAction(QString::fromUtf8("Récapitulatif B4 (intérêts et capital)"));
  connect(ActionEtatPrevisionnel, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ImprimerEtatPrevisionnel(); }); });
  connect(ActionRecapB4, &QAction::triggered, this, [] {
    ExecuterActionFenetre([] {
      if (ControlerEmpruntsHorsPeriode()) ApercuRecapitulatifB4();
    });
  });
  for (const auto& [texte, etat] : {std::pair{"Déblocages multiples", eeDeblocageMultiple},
                                     std::pair{"Remboursements anticipés", eeRemboursementAnticipe},
                                     std::pair{"Suspensions d'échéances", eeSuspensEcheance}}) {
    QAction* a = MenuEditions->addAction(QString::fromUtf8(texte));
    const int e = etat;
    connect(a, &QAction::triggered, this, [this, e] { ExecuterActionFenetre([this, e] { ImprimerEtat(e); }); });
  }
  ActionTableauAmortissement = MenuEditions->addAction(QString::fromUtf8("Tableau d'amortissement"));
  BitBtnEditions->setMenu(MenuEditions);
  connect(ActionTableauAmortissement, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { ImprimerTableauAmortissement(); }); });
  BitBtnSuspensionLot = BoutonListe(this, "BitBtnSuspensionLot", "Suspension en lot");
  BitBtnFermer = BoutonListe(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnSuspensionLot, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      if (FLignes.empty()) {
        KelMessageDlg::Afficher("Suspension impossible ! Aucun emprunt n'est présent sur ce dossier !", mtWarning, mbOKSeul);
        return;
      }
      TFormAsSuspensLotEmprunt s(this);
      s.AfficherFeuille();
      Rafraichir();
    });
  });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BitBtnSelectionner, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BasculerSelection(); }); });
  connect(BitBtnParametres, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      TFormAsEmpruntParamCompte p(this);
      p.ShowModal();
      Rafraichir();
    });
  });
  connect(BitBtnSupprEcr, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      SupprimerEcrituresEmprunt();
      ActualiserBoutons();
    });
  });
  connect(BitBtnCreer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Generer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnModifier, BitBtnSupprimer, BitBtnSelectionner, BitBtnParametres, BitBtnSupprEcr,
                         BitBtnSuspensionLot, BitBtnEditions, BitBtnCreer, BitBtnRapprochement})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* l = new QHBoxLayout(this);
  l->addWidget(DBGridListe, 1);
  l->addLayout(boutons);
  resize(980, 520);
  OnCloseQuery = [](TKELFormAbstraite&, bool&) {
    ExecuterActionFenetre([] {
      if (!EmpruntsExistent() && EcrituresEmpruntExistent() &&
          KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer ses écritures comptables ?",
                                  mtConfirmation, mbYesNo) == mrYes)
        SupprimerEcrituresEmprunt();
    });
  };
  ApresCreation();
}

void TFormAsListeEmprunt::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  setWindowTitle(QListe("Liste des emprunts au " + DateToStr(DateRevision())));
  Rafraichir();
  ExecuterModal(*this);
}

void TFormAsListeEmprunt::Rafraichir() {
  const std::string courant = NumeroCourant();
  {
    TAttente attente("AttenteChargementListe");
    attente.SetTexte("Chargement de la liste des emprunts");
    attente.SurTraitement = [this](TAttente*) { FLignes = ChargerListeEmprunts(); };
    attente.Executer();
  }
  DBGridListe->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneListeEmprunt& e = FLignes[static_cast<size_t>(r)];
    const std::vector<std::string> cellules{e.Numero, e.Compte, e.NomPret, e.Objet, e.DaaId >= 0 ? "G" : "",
                                            e.InclusDA ? "DA" : "", Montant(e.Reste), Montant(e.Solde),
                                            Montant(e.Ecart), e.Cocher ? "X" : ""};
    for (int k = 0; k < NbColonnes; ++k) {
      auto* item = new QTableWidgetItem(QListe(cellules[static_cast<size_t>(k)]));
      if (k == colReste || k == colSolde || k == colEcart) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridListe->setItem(r, k, item);
    }
  }
  AllerA(courant);
  ActualiserBoutons();
}

void TFormAsListeEmprunt::AllerA(const std::string& Numero) {
  if (FLignes.empty()) return;
  const auto it = std::find_if(FLignes.begin(), FLignes.end(), [&Numero](const TLigneListeEmprunt& l) { return l.Numero == Numero; });
  DBGridListe->setCurrentCell(it == FLignes.end() ? 0 : static_cast<int>(it - FLignes.begin()), 0);
}

std::string TFormAsListeEmprunt::NumeroCourant() const {
  const int r = DBGridListe->currentRow();
  return r >= 0 && r < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(r)].Numero : std::string();
}

void TFormAsListeEmprunt::ActualiserBoutons() {
  const bool lignes = !FLignes.empty();
  for (QPushButton* b : {BitBtnModifier, BitBtnSupprimer, BitBtnSelectionner, BitBtnEditions}) b->setEnabled(lignes);
  for (QAction* a : {ActionModifierNumero, ActionDupliquer}) a->setEnabled(lignes);
  ActualiserDossierAnnuel();
  BitBtnSupprEcr->setEnabled(EcrituresEmpruntExistent());
  const bool coche = std::any_of(FLignes.begin(), FLignes.end(), [](const TLigneListeEmprunt& l) { return l.Cocher; });
  BitBtnCreer->setEnabled(coche);
  BitBtnRapprochement->setEnabled(coche);
}

void TFormAsListeEmprunt::ActualiserDossierAnnuel() {
  const int r = DBGridListe->currentRow();
  const TLigneListeEmprunt* l = r >= 0 && r < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(r)] : nullptr;
  ActionDossierAnnuel->setEnabled(l != nullptr && l->DaaId >= 0);
  ActionDossierAnnuel->setText(QString::fromUtf8(l != nullptr && l->InclusDA ? "Retirer du dossier annuel" : "Ajouter au dossier annuel"));
}

void TFormAsListeEmprunt::Ajouter() {
  TFormAsEmprunt f(this);
  const std::string numero = f.AfficherFeuille("");
  Rafraichir();
  if (!numero.empty()) AllerA(numero);
}

void TFormAsListeEmprunt::Modifier() {
  const std::string numero = NumeroCourant();
  if (numero.empty()) {
    Ajouter();
    return;
  }
  TFormAsEmprunt f(this);
  f.AfficherFeuille(numero);
  Rafraichir();
}

void TFormAsListeEmprunt::Supprimer() {
  const std::string numero = NumeroCourant();
  if (numero.empty()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer l'ensemble des données de cet emprunt ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  SupprimerEmprunt(numero);
  Rafraichir();
}

void TFormAsListeEmprunt::BasculerSelection() {
  const std::string numero = NumeroCourant();
  if (numero.empty()) return;
  BasculerCocheEmprunt(numero);
  Rafraichir();
}

void TFormAsListeEmprunt::ModifierNumero(bool Copier) {
  const std::string ancien = NumeroCourant();
  if (ancien.empty()) return;
  std::string nouveau;
  if (DemanderNumero) {
    if (!DemanderNumero(ancien, nouveau)) return;
  } else {
    TFormAsEmpruntModifierNumero d(this);
    if (!d.AfficherFeuille(ancien, "Emprunt")) return;
    nouveau = d.NouveauNumero();
  }
  if (nouveau.empty()) return;
  if (EmpruntExiste(nouveau)) {
    KelMessageDlg::Afficher("Cet emprunt existe déjà!", mtWarning, mbOKSeul);
    return;
  }
  TAttente attente("AttenteModifierNumero");
  attente.SurTraitement = [&](TAttente*) {
    if (Copier) DupliquerEmprunt(ancien, nouveau);
    else ModifierNumeroEmprunt(ancien, nouveau);
  };
  attente.Executer();
  Rafraichir();
  if (EmpruntExiste(nouveau)) AllerA(nouveau);
}

void TFormAsListeEmprunt::Generer() {
  TFormAsChoixEcriture choix("TMP_EMPRUNT_CHOIX_ECR", "EMPRUNT_PARAM_ECR", this);
  TGenererEcritureAssistant gen;
  gen.SetGererAnalytique(GestionAnalytiqueActive());
  gen.CreerTableTemporaire();
  gen.MultiEcriture = true;
  gen.SousTitre = "Emprunts";
  TGenerationEmprunt run(choix.Choix, gen);
  struct TFin {
    TFormAsListeEmprunt& Liste;
    ~TFin() { Liste.ActualiserBoutons(); }
  } fin{*this};
  if (!run.Demarrer(true)) return;
  choix.Choix.CocheInclureNP1 = false;
  choix.GroupBoxFinAnnee->setTitle(QString::fromUtf8("Ecriture de courus non échus et CCA"));
  choix.GroupBoxExtraComptable->setTitle(QString::fromUtf8("Extra-comptables"));
  if (!choix.AfficherFeuille() || gen.NombreEcritureAGenerer() <= 0) return;
  gen.SetFctCode("REMP");
  gen.Previsualiser();
  if (!gen.Transfert()) return;
  TAttente attente("AttenteSupprimer");
  attente.SetTexte("Mise à jour des écritures");
  attente.SurTraitement = [&run](TAttente*) { run.SupprimerEcrituresRemplacees(); };
  attente.Executer();
  Rafraichir();
}

void TFormAsListeEmprunt::ImprimerEtat(int Etat) {
  if (!ControlerEmpruntsHorsPeriode()) return;
  std::string debut, fin;
  BornesEmprunts(debut, fin);
  ImprimerEtatEmprunt(this, static_cast<TEtatEmprunt>(Etat), debut, fin);
}

void TFormAsListeEmprunt::ImprimerEtatPrevisionnel() {
  if (!ControlerEmpruntsHorsPeriode()) return;
  TFormAsEmpruntSelectionPeriode periodes(this);
  if (periodes.ShowModal() != mrOk) return;
  std::string debut, fin;
  BornesEmprunts(debut, fin);
  TEditionTableau e = EtatPrevisionnelEmprunts(debut, fin, periodes.TabPeriode());
  if (e.Lignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return;
  }
  TFicheEditionTableau f(this);
  f.FctCode = "REMP";
  f.Preparer(std::move(e));
  f.PrevisualiserModal();
}

void TFormAsListeEmprunt::ImprimerTableauAmortissement() {
  if (!ControlerEmpruntsHorsPeriode()) return;
  TFormAsEmpruntSelectEdition choix(this);
  choix.SetMonnaie(MonnaieDossier());
  if (choix.ShowModal() != mrOk) return;
  TFormEditionAsEmpruntTableauAmortissement edition(this);
  edition.FMonnaie = choix.Monnaie();
  edition.FSousTotal = choix.SousTotal();
  edition.ChargerBornesEmprunts();
  edition.ActiverEdition(edition.EmpDebut, edition.EmpFin);
}

void TFormAsListeEmprunt::Rapprocher() {
  TChoixEcriture choix("TMP_EMPRUNT_RAPPROCHEMENT", "EMPRUNT_PARAM_ECR");
  TGenererEcritureAssistant gen;
  gen.SetGererAnalytique(GestionAnalytiqueActive());
  gen.CreerTableTemporaire();
  gen.MultiEcriture = true;
  gen.SetTitreRapprochement("Rapprochement comptabilité/emprunts");
  TGenerationEmprunt run(choix, gen);
  if (!run.Demarrer(true)) return;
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
  TCleValeur n, nmx, np1;
  CalculerDeblocagesBalance(n, nmx, np1);
  gen.SetFctCode("REMP");
  gen.Rapprocher(nroEcriture, &n, &nmx, &np1, static_cast<TCodeORI>(0));
}

bool TFormAsListeEmprunt::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridListe && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Delete) {
      if (!(k->modifiers() & Qt::ControlModifier)) ExecuterActionFenetre([this] { Supprimer(); });
      return true;
    }
    if (k->key() == Qt::Key_Space) {
      const int r = DBGridListe->currentRow();
      ExecuterActionFenetre([this] { BasculerSelection(); });
      if (r + 1 < DBGridListe->rowCount()) DBGridListe->setCurrentCell(r + 1, 0);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ExecuterActionFenetre([this] { Modifier(); });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormAsListeEmprunt::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  int autres = 0;
  for (int k = 0; k < NbColonnes; ++k)
    if (k != colObjet) autres += DBGridListe->columnWidth(k);
  DBGridListe->setColumnWidth(colObjet, std::max(60, DBGridListe->viewport()->width() - autres - 16 - 60));
}

void OuvrirListeEmprunts() {
  TFormAsListeEmprunt liste(QApplication::activeWindow());
  liste.AfficherFeuille();
}

void SaisirEmpruntPrerempli(const std::string& Compte, const std::string& Libelle, TDateTime Date, Currency Montant) {
  TFormAsEmprunt f(QApplication::activeWindow());
  f.Compte = Compte;
  f.Libelle = Libelle;
  f.Date = Date;
  f.Montant = Montant;
  f.SaisieComptable = true;
  f.AfficherFeuille("");
}

}  // namespace kel
