// The share capital assistant (see F_ASCapitalSocial.h).
#include "yearend/partners/qt/F_ASCapitalSocial.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <filesystem>

#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_Commentaire.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_EditionAsEtatAssocies.h"
#include "yearend/partners/qt/F_FeuillePresenceAG.h"
#include "yearend/partners/qt/GenerateursAssocies.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

// Edits the share capital of the year and generates the extra-accounting entries from it. FCapital
// holds the figures: Initialisation loads them, Afficher writes them to the widgets, and typing
// goes through Modifie, which reads the edits back and recomputes. FChargement separates the two
// directions, so that amounts written by the code are not taken for typing. ModeModif remembers
// that something changed; closing, the annex and the partners' statement then go through
// Continuer, which may call Generer first. The partner window feeds the closing number of shares
// and the total it is compared with.
const char* const MsgModifsCapitalFermer = "Des modifications ont été apportées.\r\nVoulez-vous créer les données extracomptables ?";
// Asked before an edition, the other one when closing; both go through Continuer.
const char* const MsgModifsCapitalEdition = "Des modifications ont été apportées.\r\nVoulez-vous créer les données extra-comptables ?";

namespace {

TEditMonnaie* Edit(QWidget* Parent, const char* Nom, bool QuatreDecimales = false) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->setMaxLength(12);
  e->QuatreDecimales = QuatreDecimales;
  e->SetMontant(Currency());
  return e;
}

TLabelMonnaie* Label(QWidget* Parent, const char* Nom, bool QuatreDecimales = false) {
  auto* l = new TLabelMonnaie(Parent);
  l->setObjectName(Nom);
  l->QuatreDecimales = QuatreDecimales;
  l->setMinimumWidth(110);
  return l;
}

// The amount an edit holds while it is typed in (its committed amount in calculator mode or when unreadable).
Currency Lire(TEditMonnaie* E) {
  if (E->ModeOp()) return E->Montant();
  // Half-typed text can be unreadable and raise here. Falling back to the committed amount lets
  // Modifie read all the edits at any keystroke.
  try {
    return E->MontantEnCoursSaisie();
  } catch (const std::exception&) {
    return E->Montant();
  }
}

}  // namespace

TFormASCapitalSocial::TFormASCapitalSocial(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormASCapitalSocial");
  setWindowTitle("Capital social");
  EditMtDebEx = Edit(this, "EditMtDebEx");
  EditNbEmises = Edit(this, "EditNbEmises");
  EditValEmises = Edit(this, "EditValEmises", true);
  EditNbRemb = Edit(this, "EditNbRemb");
  EditValRemb = Edit(this, "EditValRemb", true);
  EditNbFin = Edit(this, "EditNbFin");
  LabelNbDeb = Label(this, "LabelNbDeb");
  LabelValDeb = Label(this, "LabelValDeb", true);
  LabelMtEmises = Label(this, "LabelMtEmises");
  LabelMtRemb = Label(this, "LabelMtRemb");
  LabelValFin = Label(this, "LabelValFin", true);
  LabelMtFin = Label(this, "LabelMtFin");
  LabelTotalAssocies = Label(this, "LabelTotalAssocies");
  LabelEcart = Label(this, "LabelEcart");
  LabelTitreTotalAssocies = new QLabel(QString::fromUtf8("Total parts dans les fiches associés"), this);
  LabelTitreEcart = new QLabel("Ecart", this);

  auto* table = new QGridLayout;
  auto* vertical = new QLabel("Actions / parts sociales", this);
  table->addWidget(vertical, 1, 0, 4, 1);
  const char* colonnes[] = {"Nombre", "Valeur nominale", "Montant"};
  for (int c = 0; c < 3; ++c) table->addWidget(new QLabel(QString::fromUtf8(colonnes[c]), this), 0, c + 2, Qt::AlignCenter);
  const char* lignes[] = {"En début d'exercice", "Emises dans l'exercice", "Remboursées dans l'exercice", "En fin d'exercice"};
  // Rows and columns follow the titles above. The opening row works backwards from the others: its
  // amount is typed in, while its number and nominal value are only displayed.
  QWidget* cellules[4][3] = {{LabelNbDeb, LabelValDeb, EditMtDebEx},
                             {EditNbEmises, EditValEmises, LabelMtEmises},
                             {EditNbRemb, EditValRemb, LabelMtRemb},
                             {EditNbFin, LabelValFin, LabelMtFin}};
  for (int l = 0; l < 4; ++l) {
    table->addWidget(new QLabel(QString::fromUtf8(lignes[l]), this), l + 1, 1);
    // Columns 0 and 1 hold the vertical title and the row titles, so the cells start at column 2,
    // and at row 1 below the column titles.
    for (int c = 0; c < 3; ++c) table->addWidget(cellules[l][c], l + 1, c + 2);
  }
  table->addWidget(LabelTitreTotalAssocies, 5, 1, 1, 1);
  table->addWidget(LabelTotalAssocies, 5, 2);
  table->addWidget(LabelTitreEcart, 6, 1, 1, 1);
  table->addWidget(LabelEcart, 6, 2);

  for (TEditMonnaie* e : {EditMtDebEx, EditNbEmises, EditValEmises, EditNbRemb, EditValRemb, EditNbFin}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::textChanged, this, [this, e] {
      // Raised while the code itself fills the edits; without it, displaying the figures would
      // start a recalculation and could mark the window as modified.
      if (FChargement) return;
      const Currency m = Lire(e);
      const auto avant = FMontantsEdits.find(e);
      // Entering an edit shows its amount to its last decimal: neither that nor the amount shown before is a change.
      if (avant != FMontantsEdits.end() && (avant->second == m || e->Montant() == m)) return;
      FMontantsEdits[e] = m;
      ExecuterActionFenetre([this, e] { Modifie(e); });
    });
  }
  // The closing number gets the focus on opening, and Tab goes from there to the opening amount.
  setTabOrder(EditNbFin, EditMtDebEx);

  BitBtnCreer = associesqt::Bouton(this, "BitBtnCreer", "&Créer extra-cpt...");
  BitBtnAssocies = associesqt::Bouton(this, "BitBtnAssocies", "&Associés...");
  CBoutonEditions = associesqt::Bouton(this, "CBoutonEditions", "Editions...");
  auto* menu = new QMenu(CBoutonEditions);
  ActionAnnexe = menu->addAction("Annexe Capital social...");
  ActionEtatAssocies = menu->addAction(QString::fromUtf8("Etat des associés / actionnaires..."));
  ActionFeuillePresence = menu->addAction(QString::fromUtf8("Feuille de présence - Assemblée Générale"));
  CBoutonEditions->setMenu(menu);
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnCreer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Generer(); }); });
  connect(BitBtnAssocies, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirAssocies(); }); });
  connect(ActionAnnexe, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerAnnexe(); }); });
  connect(ActionEtatAssocies, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerEtatAssocies(); }); });
  connect(ActionFeuillePresence, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { OuvrirFeuillePresence(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };

  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnCreer, BitBtnAssocies, CBoutonEditions}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(table);
  principal->addLayout(boutons);
  // Must come after the layouts are in place, since the hint depends on them. Each dimension takes
  // the larger value: a hint of 500 by 300 gives 640 by 300.
  setFixedSize(sizeHint().expandedTo(QSize(640, 260)));
  ApresCreation();
}

TFormASCapitalSocial::~TFormASCapitalSocial() = default;

// The right on "CGAS" decides whether the partner register is refreshed and its button enabled. If
// the revision parameters do not pass, the result is mrCancel and the window never opens.
int TFormASCapitalSocial::AfficherFeuille() {
  BitBtnAssocies->setEnabled(false);
  FAssociesAutorises = AutoriserFonctionDossier(CodeCollaborateur(), "CGAS", CodeDossierEnCours());
  if (FAssociesAutorises) {
    // The partner register brought up to date first.
    TFormAssocie associes(this);
    // Has to run before the window shows, because Initialisation then reads the partners' share
    // total and the closing number.
    associes.RecupAssocie();
    BitBtnAssocies->setEnabled(true);
  }
  if (!VerifierParametresRevision()) return mrCancel;
  return ExecuterModal(*this);
}

void TFormASCapitalSocial::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Loading waits for the window to show, after the checks of AfficherFeuille. The focus is set
  // afterwards, once the closing number has been enabled or locked.
  ExecuterActionFenetre([this] { Initialisation(); });
  EditNbFin->setFocus();
}

void TFormASCapitalSocial::Initialisation() {
  const TDateTime revision = DateRevision();
  const TPlaceCapital place = PlaceCapitalSocial(revision);
  // A negative period means no place was found; Periode and MoisExtra then keep their values.
  if (place.Periode >= 0) {
    Periode = place.Periode;
    MoisExtra = place.Mois;
  }
  TCapitalSocial c = ChargerCapitalSocial(revision, InitMontantFinEx());
  // The loaded closing number is replaced by the one from InitNbPartFinEx, so the derived figures
  // must be recomputed after this line. The call also fills the partners' total, which Afficher
  // needs for the gap.
  c.NbFin = InitNbPartFinEx();
  c.Recalculer();
  FCapital = c;
  ModeModif = false;
  Afficher();
  // Taken after Afficher, because the record is read from the edits and not from FCapital.
  EnregEnCours = ChargementEnreg();
  FMontantsEdits.clear();
  // Gives each edit its starting amount, against which the next text change is compared.
  for (TEditMonnaie* e : {EditMtDebEx, EditNbEmises, EditValEmises, EditNbRemb, EditValRemb, EditNbFin}) FMontantsEdits[e] = Lire(e);
  // The closing number is locked only when both hold: the firm passes CabinetAvecClientQuib and
  // the revision date is the end of the year.
  EditNbFin->SetEnabled(!(CabinetAvecClientQuib(CodeCabinetEnCours()) && revision == FinExercice()));
}

Currency TFormASCapitalSocial::InitMontantFinEx() { return MontantCapitalFinExercice(); }

Currency TFormASCapitalSocial::InitNbPartFinEx() {
  // A side effect to keep in mind: besides returning the closing number, this refreshes the total
  // from which the gap and its visibility are worked out.
  LabelTotalAssocies->SetMontant(TotalPartsFichesAssocies());
  return NbPartFinCapital(DateRevision());
}

TEnregCapitalSocial TFormASCapitalSocial::ChargementEnreg() const {
  // The closing nominal value has no edit, so it comes from FCapital, which must be up to date
  // when this is called.
  return TEnregCapitalSocial{Lire(EditMtDebEx), Lire(EditNbEmises), Lire(EditValEmises), Lire(EditNbRemb), Lire(EditValRemb),
                             Lire(EditNbFin), FCapital.ValFin};
}

void TFormASCapitalSocial::Afficher() {
  FChargement = true;
  // Lowers the flag on every way out, exceptions included; left raised, it would make the window
  // ignore all later typing.
  struct TFin {
    bool& B;
    ~TFin() { B = false; }
  } fin{FChargement};
  const auto edit = [](TEditMonnaie* E, Currency C) {
    // An edit is rewritten only if its typed or its committed amount differs, so one that already
    // agrees keeps its text.
    if (Lire(E) != C || E->Montant() != C) E->SetMontant(C);
  };
  edit(EditMtDebEx, FCapital.MtDebEx);
  edit(EditNbEmises, FCapital.NbEmises);
  edit(EditValEmises, FCapital.ValEmises);
  edit(EditNbRemb, FCapital.NbRemb);
  edit(EditValRemb, FCapital.ValRemb);
  edit(EditNbFin, FCapital.NbFin);
  LabelNbDeb->SetMontant(FCapital.NbDeb);
  LabelValDeb->SetMontant(FCapital.ValDeb);
  LabelMtEmises->SetMontant(FCapital.MtEmises);
  LabelMtRemb->SetMontant(FCapital.MtRemb);
  LabelValFin->SetMontant(FCapital.ValFin);
  LabelMtFin->SetMontant(FCapital.MtFin);
  const Currency total = LabelTotalAssocies->Montant();
  // Closing number minus the partners' total: 1000 shares against 980 on the partner records show
  // a gap of 20, and a negative gap means the records hold more.
  LabelEcart->SetMontant(FCapital.NbFin - total);
  // With no shares on the partner records there is nothing to compare, and the total, the gap and
  // their titles are hidden.
  const bool visible = total != Currency();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelTotalAssocies, LabelEcart, LabelTitreTotalAssocies, LabelTitreEcart})
    w->setVisible(visible);
}

void TFormASCapitalSocial::Modifie(TEditMonnaie* Edit) {
  FCapital.MtDebEx = Lire(EditMtDebEx);
  FCapital.NbEmises = Lire(EditNbEmises);
  FCapital.ValEmises = Lire(EditValEmises);
  FCapital.NbRemb = Lire(EditNbRemb);
  FCapital.ValRemb = Lire(EditValRemb);
  FCapital.NbFin = Lire(EditNbFin);
  // A typed opening amount changes only the opening nominal value: 15000 for 1000 shares gives 15.
  // With no opening shares the value is zero, which avoids the division. Any other edit recomputes
  // the whole record.
  if (Edit == EditMtDebEx)
    FCapital.ValDeb = FCapital.NbDeb == Currency() ? Currency() : Currency::DepuisDouble(FCapital.MtDebEx.EnDouble() / FCapital.NbDeb.EnDouble());
  else
    FCapital.Recalculer();
  // The edits being typed in keep their text.
  FChargement = true;
  LabelNbDeb->SetMontant(FCapital.NbDeb);
  LabelValDeb->SetMontant(FCapital.ValDeb);
  LabelMtEmises->SetMontant(FCapital.MtEmises);
  LabelMtRemb->SetMontant(FCapital.MtRemb);
  LabelValFin->SetMontant(FCapital.ValFin);
  // Recomputing can move the opening amount, so its edit follows, except while it is the one being
  // typed in.
  if (Edit != EditMtDebEx && Lire(EditMtDebEx) != FCapital.MtDebEx) EditMtDebEx->SetMontant(FCapital.MtDebEx);
  FChargement = false;
  const Currency total = LabelTotalAssocies->Montant();
  LabelEcart->SetMontant(FCapital.NbFin - total);
  // Once set, the flag stays: typing the old figures back does not clear it. It goes down through
  // Generer, a "no" in Continuer, or a new Initialisation.
  if (!ModeModif) ModeModif = VerifEnreg();
}

bool TFormASCapitalSocial::eventFilter(QObject* Objet, QEvent* Event) {
  // Enter moves to the next field like Tab, and returning true keeps the key from reaching the
  // edit or the window. The closing number is left out, and in calculator mode Enter still belongs
  // to the edit.
  if (Event->type() == QEvent::KeyPress && Objet != EditNbFin) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    auto* edit = qobject_cast<TEditMonnaie*>(Objet);
    if (edit && !edit->ModeOp() && (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter)) {
      focusNextChild();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormASCapitalSocial::Generer() {
  BitBtnCreer->setEnabled(false);
  // Done in a destructor so that the button comes back after the early return or an exception too.
  struct TFin {
    TFormASCapitalSocial& F;
    ~TFin() {
      F.ModeModif = false;
      F.BitBtnCreer->setEnabled(true);
    }
  } fin{*this};
  TGenererEcritureAssistant g;
  // An empty string means the generation is ready; otherwise it is the reason for refusing, and
  // nothing is generated.
  const std::string refus = PreparerGenerationCapital(g, FCapital, TPlaceCapital{Periode, MoisExtra});
  if (!refus.empty()) {
    // In automatic mode no box may stop the run: the reason is left in FMessageVerification, and
    // further down the outcome goes to FORIGenRetour instead of a preview.
    if (GenAuto) FMessageVerification = refus;
    else KelMessageDlg::Afficher(refus, mtInformation, mbOKSeul);
    return;
  }
  if (GenAuto) {
    g.AfficherMessageTermine = false;
    FORIGenRetour = g.GenererSansPrevisualisation(SaisieAnaAutoGenEcr);
  } else {
    g.Previsualiser();
  }
  // Checked after the generation, so that it sees the state the generation leaves.
  if (!VerifORIUtilise()) EffacerMarquesCapital();
}

bool TFormASCapitalSocial::Continuer(const char* Message) {
  // Returns whether the caller may go on. Without changes there is no question; "yes" generates
  // first, "no" drops the flag so that the next command does not ask again, and any other answer
  // stops the caller with the flag still up.
  if (!ModeModif) return true;
  switch (KelMessageDlg::Afficher(Message, mtConfirmation, mbYesNoCancel)) {
    case mrYes:
      Generer();
      return true;
    case mrNo:
      ModeModif = false;
      return true;
    default:
      return false;
  }
}

bool TFormASCapitalSocial::ConfirmerFermeture() { return Continuer(MsgModifsCapitalFermer); }

void TFormASCapitalSocial::OuvrirAssocies() {
  {
    // The inner block destroys the partner window before the share numbers are read again.
    TFormAssocie associes(this);
    associes.AfficherFeuille();
  }
  const Currency nb = InitNbPartFinEx();
  // Keeps this write from reaching Modifie; the recalculation is done explicitly just below, with
  // the new number.
  FChargement = true;
  EditNbFin->SetMontant(nb);
  FChargement = false;
  FCapital.NbFin = nb;
  FCapital.Recalculer();
  Afficher();
  // The number brought back from the partner window becomes part of the reference record.
  // ModeModif is not touched, so a change already pending is still asked about.
  EnregEnCours = ChargementEnreg();
}

void TFormASCapitalSocial::EditerAnnexe() {
  if (!Continuer(MsgModifsCapitalEdition)) return;
  // The preview and its two hooks are set up once and reused, so anything specific to one run must
  // be reset below.
  if (!FApercuAnnexe) {
    FApercuAnnexe = std::make_unique<TPrevisualisation>();
    FApercuAnnexe->FctCode = "RKSO";
    FApercuAnnexe->SetZoom(100);
    FApercuAnnexe->SetWindowState(Qt::WindowMaximized);
    // The dossier's fields, the period N ending at the revision date; no mission.
    FApercuAnnexe->Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) {
      if (Champ.Code() == "MISSION") {
        Champ.SetEnChaine("");
        return;
      }
      TPeriodes periodes{};
      periodes[0] = TPeriode{DebutExercice(), DateRevision()};
      RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
    };
    // The annex prints without comments: its comment file cleared, its first comment block removed.
    FApercuAnnexe->Moniteur().SurApresChargementEtat = [](TFormPrev& M) {
      // The hook works on the last report of the list; an empty list gives -1 and is left alone.
      const int n = M.ListeImpressionVRE().Count() - 1;
      if (n < 0) return;
      TImpressionVRE& etat = *M.ListeImpressionVRE().Elements(n).IVRE;
      etat.ModifierFichierCommentaire("");
      TListeComposants& composants = etat.Composants();
      // Components are numbered from 1. Removing one alters the list being walked, so the loop
      // stops right after the removal.
      for (int i = 1; i <= composants.NbComposants(); ++i)
        if (auto* c = dynamic_cast<TCCommentaire*>(composants.LComposant(i))) {
          etat.RetirerComposant(c);
          break;
        }
    };
  }
  TPrevisualisation& p = *FApercuAnnexe;
  // Drops the table of an earlier run before the generation fills it again.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_EXTRACPT");
  // The preview is reused, so its reports and both lists are emptied; otherwise each run would add
  // the annex once more.
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  const std::string page = (std::filesystem::path(ParametrageCommun().RepEtat) / "BIC_ANN_CAP_SOC.VRE").string();
  // The table named here must be the one in FNomTable and in the declaration below, or the page
  // would not read what was just generated.
  p.AjouterEtat("Capital social", page + ";DB_TEMP;TMP_EXTRACPT");
  FGenerationAnnexe = std::make_unique<TGenerationES>(true);
  TGenerationES& es = *FGenerationAnnexe;
  es.FNomTable = "TMP_EXTRACPT";
  TPeriodes periodes{};
  // Only the first period is filled, from the start of the year to the revision date, the same
  // bounds as in the hook that evaluates the fields.
  periodes[0] = TPeriode{DebutExercice(), DateRevision()};
  es.SetPeriodes(periodes);
  bool initialise = false;
  // Comes before Executer because it works on the regrouping list of the generation that is about
  // to run.
  LancerLiaisonExcelRegroupements(page, es.FListeRegroup, 0, "", "", nullptr, initialise, nullptr);
  es.Executer();
  // Declared between the generation and the preview: the table has to be filled before and known
  // when the page is shown.
  DeclarerTableTempPlaquette("TMP_EXTRACPT", "REG_CODE");
  p.Previsualiser();
}

void TFormASCapitalSocial::EditerEtatAssocies() {
  // Kept by the window: its preview stays open once the command returns.
  if (!FEtatAssocies) FEtatAssocies = std::make_unique<TFormEditionAsEtatAssocies>(this);
  if (!Continuer(MsgModifsCapitalEdition)) return;
  // With no partner on file the command ends without a message; otherwise the preview opens only
  // if Preparer agrees.
  if (KELBdd::CompterNbEnregTable("DB_D_COMPTA", "ASSOCIE") == 0) return;
  if (FEtatAssocies->Preparer()) FEtatAssocies->Previsualiser();
}

void TFormASCapitalSocial::OuvrirFeuillePresence() {
  TFormFeuillePresenceAG feuille(this);
  // A false answer from the sheet's own window ends the command with nothing shown.
  if (feuille.AfficherFeuille()) feuille.Montrer();
}

}  // namespace kel
