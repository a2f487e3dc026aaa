// The pollution-tax assistant window (see TGAPAssistant.h).
#include "yearend/payrolltax/qt/TGAPAssistant.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "data/U_KELTable.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/framework/UtilsORI.h"
#include "edi/qt/F_EDIPAYE.h"
#include "ui/qt/KELFormes.h"
#include "yearend/payrolltax/qt/AttenteTaxes.h"
#include "yearend/payrolltax/qt/TGAPParametrage.h"
#include "yearend/payrolltax/tgap/CellulesTGAP.h"
#include "reports/RemplacerDieseEtats.h"
#include "yearend/framework/qt/MontantsSaisisORI.h"

namespace kel {

namespace {

// Reads the activity flag of the current dossier. A missing row or a null counts as still active;
// a value of 1 or more counts as stopped. It is queried at each call, so a change made elsewhere
// is seen at the next choice.
bool ActiviteArreteeTGAP() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE DOS_CODE = " + QuotedStr(CodeDossierEnCours()));
  return !q->Eof() && !q->FieldByName("DOS_ARRET_ACTIVITE").IsNull() && q->FieldByName("DOS_ARRET_ACTIVITE").AsInteger() >= 1;
}

// The company's own access on the web platform sends no payment.
bool AccesEntrepriseTGAP() { return ConnexionCollaborateur().AccesClientComptaEntWeb(); }

int32_t AnneeAsTGAP(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

// An empty edit is a zero amount.
Currency MontantAsTGAP(const QLineEdit& E) { return LireMontantORI(E).value_or(Currency()); }

}  // namespace

// Defaulted here, where the includes give the complete types of the owned preview and modification
// form that it destroys.
TFormAsTgap::~TFormAsTgap() = default;

// Only builds and connects the widgets. The years, provision lines and entry buttons are filled by
// Preparer, just before the window is shown.
TFormAsTgap::TFormAsTgap(QWidget* Parent)
    : TFicheBDD(Parent), FPrevisualisation(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  setObjectName("FormAsTgap");
  auto* principal = new QVBoxLayout(this);
  ComboBoxAnnee = new QComboBox(this);
  ComboBoxAnnee->setObjectName("ComboBoxAnnee");
  auto* choix = new QGroupBox(QString::fromUtf8("Année de déclaration"), this);
  auto* lc = new QGridLayout(choix);
  LabelPremiereAnnee = new QLabel(QString::fromUtf8("La première année de déclaration possible est l'année 2021"), choix);
  LabelPremiereAnnee->setObjectName("LabelPremiereAnnee");
  {
    QPalette p = LabelPremiereAnnee->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    LabelPremiereAnnee->setPalette(p);
    QFont f = LabelPremiereAnnee->font();
    f.setBold(true);
    LabelPremiereAnnee->setFont(f);
  }
  RadioAcompte = new QRadioButton(choix);
  RadioAcompte->setObjectName("RadioAcompte");
  RadioDeclaration = new QRadioButton(choix);
  RadioDeclaration->setObjectName("RadioDeclaration");
  BitBtnGeneration = new QPushButton(QString::fromUtf8("Génération"), choix);
  BitBtnGeneration->setObjectName("BitBtnGeneration");
  lc->addWidget(LabelPremiereAnnee, 0, 0, 1, 3);
  lc->addWidget(RadioAcompte, 1, 0, 1, 3);
  lc->addWidget(RadioDeclaration, 2, 0, 1, 3);
  lc->addWidget(BitBtnGeneration, 3, 0);
  XPBitBtnApercu = new QPushButton(QString::fromUtf8("Aperçu"), choix);
  XPBitBtnApercu->setObjectName("XPBitBtnApercu");
  lc->addWidget(XPBitBtnApercu, 3, 1);
  XPBitBtnGenerationEDI = new QPushButton("EDI-Paiement", choix);
  XPBitBtnGenerationEDI->setObjectName("XPBitBtnGenerationEDI");
  lc->addWidget(XPBitBtnGenerationEDI, 3, 2);
  XPBitBtnGenerationEDI->setEnabled(!AccesEntrepriseTGAP());
  connect(XPBitBtnGenerationEDI, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { GenererEDI(); }); });
  principal->addWidget(ComboBoxAnnee, 0, Qt::AlignLeft);
  principal->addWidget(choix);
  // Another year invalidates the choice between advance and declaration, so both radios are
  // cleared and their texts rebuilt.
  connect(ComboBoxAnnee, &QComboBox::currentIndexChanged, this, [this] { ExecuterActionAvertie([this] { ActualiserChoixDeclaration(); }); });
  // Switching from one radio to the other emits toggled twice. The handler reads both buttons
  // instead of the signal's argument, so the last emission leaves the three buttons matching the
  // final choice.
  for (QRadioButton* r : {RadioAcompte, RadioDeclaration})
    connect(r, &QRadioButton::toggled, this, [this] {
      const bool acompte = RadioAcompte->isChecked();
      BitBtnGeneration->setEnabled(acompte || RadioDeclaration->isChecked());
      // A preview needs something already generated for the chosen kind: with the 2024 declaration
      // chosen and not yet generated, "Génération" is enabled and "Aperçu" is not.
      XPBitBtnApercu->setEnabled(acompte ? AcompteGen : RadioDeclaration->isChecked() && DeclaGen);
      XPBitBtnGenerationEDI->setEnabled((acompte || RadioDeclaration->isChecked()) && !AccesEntrepriseTGAP() &&
                                        TCellulesTGAP::EDIPossible(AnneeChoisie(), acompte, acompte ? AcompteGen : DeclaGen, ActiviteArreteeTGAP()));
    });
  // Both buttons use the same path: true generates the cells before showing the pages, false shows
  // those already stored.
  connect(BitBtnGeneration, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { TraiterDeclaration(true); }); });
  connect(XPBitBtnApercu, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { TraiterDeclaration(false); }); });

  auto* provision = new QGroupBox("Provision", this);
  auto* lp = new QVBoxLayout(provision);
  // The three lines are built once and reused; InitialiserAnnees fills as many as there are
  // provisions and hides the others.
  for (int i = 0; i < 3; ++i) {
    TLigne& l = Lignes[i];
    l.Cadre = new QWidget(provision);
    auto* h = new QHBoxLayout(l.Cadre);
    h->setContentsMargins(0, 0, 0, 0);
    l.Titre = new QLabel(l.Cadre);
    l.Total = new QLineEdit(l.Cadre);
    l.Total->setObjectName(QString("EditMonnaieProvisionTotal%1").arg(i + 1));
    l.NbMois = new QLineEdit("12", l.Cadre);
    l.NbMois->setObjectName(QString("EditNbMois%1").arg(i + 1));
    l.NbMois->setMaxLength(3);
    // Digits and "." only (a months text that is no whole number is refused when the line is computed).
    l.NbMois->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), l.NbMois));
    // The arrows only: the months are typed in the edit, which the arrows follow and fill.
    l.UpDownNbMois = new QSpinBox(l.Cadre);
    l.UpDownNbMois->setObjectName(QString("UpDownNbMois%1").arg(i + 1));
    l.UpDownNbMois->setRange(0, 12);
    l.UpDownNbMois->setValue(12);
    l.UpDownNbMois->setFocusPolicy(Qt::NoFocus);
    l.UpDownNbMois->setFixedWidth(18);
    l.Prorata = new QLineEdit(l.Cadre);
    l.Prorata->setObjectName(QString("EditMonnaieProvisionMois%1").arg(i + 1));
    h->addWidget(l.Titre);
    h->addWidget(l.Total);
    h->addWidget(l.NbMois);
    h->addWidget(l.UpDownNbMois);
    h->addWidget(new QLabel("/ 12 mois", l.Cadre));
    h->addWidget(l.Prorata);
    lp->addWidget(l.Cadre);
    // Leaving either edit recomputes the prorata. The prorata edit itself has no handler: an
    // amount typed there is picked up by EnregistrerProvisions.
    for (QLineEdit* e : {l.Total, l.NbMois}) connect(e, &QLineEdit::editingFinished, this, [this, i] { ExecuterActionAvertie([&] { RecalculerLigne(i); }); });
    // The arrows follow the text while it is typed. Text that is no whole number, such as an empty
    // edit or "6.5", leaves them where they were.
    connect(l.NbMois, &QLineEdit::textChanged, this, [this, i](const QString& Texte) {
      bool entier = false;
      const int n = Texte.trimmed().toInt(&entier);
      if (!entier) return;
      // Without the blocker, the arrows' own handler would rewrite the text under the user's
      // fingers: typing "06" would turn into "6" and compute the line at each key. It also lets
      // the arrows clamp 15 to 12 without altering what was typed.
      const QSignalBlocker bloque(Lignes[i].UpDownNbMois);
      Lignes[i].UpDownNbMois->setValue(n);
    });
    // setText does not emit editingFinished, so the line is computed explicitly here. The
    // textChanged it does emit only sets the arrows to the value they already have.
    connect(l.UpDownNbMois, &QSpinBox::valueChanged, this, [this, i](int Valeur) {
      Lignes[i].NbMois->setText(QString::number(Valeur));
      ExecuterActionAvertie([&] { RecalculerLigne(i); });
    });
  }
  // The help marker beside the first line, which is always shown.
  auto* aide = new TContexte(Lignes[0].Cadre);
  aide->setObjectName("AideProvision");
  aide->setToolTip(QString::fromUtf8("Dans le cas où aucune provision n’est à comptabiliser sur la période de révision en cours, au titre d’une "
                                     "année civile, mettre le prorata à 0 mois /12."));
  Lignes[0].Cadre->layout()->addWidget(aide);
  principal->addWidget(provision);

  auto* activite = new QHBoxLayout;
  activite->addWidget(new QLabel(QString::fromUtf8("Date de début d'activité polluante"), this));
  EditDateActivite = new QLineEdit(this);
  EditDateActivite->setObjectName("EditDateActivite");
  activite->addWidget(EditDateActivite);
  auto* aideDate = new TContexte(this);
  aideDate->setObjectName("AideDateActivite");
  aideDate->setToolTip(QString::fromUtf8("La date est à renseigner uniquement si l’activité débute au cours ou au 1er janvier de l’année en "
                                         "cours de déclaration. Aucun acompte n’est attendu pour la première année d’imposition."));
  activite->addWidget(aideDate, 0, Qt::AlignTop);
  LabelAccesFicheTechnique = new QLabel(this);
  LabelAccesFicheTechnique->setObjectName("LabelAccesFicheTechnique");
  {
    QPalette p = LabelAccesFicheTechnique->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    LabelAccesFicheTechnique->setPalette(p);
  }
  activite->addWidget(LabelAccesFicheTechnique);
  principal->addLayout(activite);
  // Leaving the edit saves the date at once; it does not wait for the window to close.
  connect(EditDateActivite, &QLineEdit::editingFinished, this, [this] { ExecuterActionAvertie([this] { EcrireDateActivite(); }); });

  BitBtnParametres = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametres->setObjectName("BitBtnParametres");
  connect(BitBtnParametres, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      TFormAsParamTgap p(this);
      p.ShowModal();
    });
  });
  CBoutonEcriture = new QPushButton("&Ecriture", this);
  CBoutonEcriture->setObjectName("CBoutonEcriture");
  PopupMenuEcriture = new QMenu(this);
  Creation = PopupMenuEcriture->addAction(QString::fromUtf8("&Créer les écritures..."));
  Creation->setObjectName("Creation");
  Rapprochement = PopupMenuEcriture->addAction("&Rapprochement...");
  Rapprochement->setObjectName("Rapprochement");
  CBoutonEcriture->setMenu(PopupMenuEcriture);
  connect(Creation, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { Ecrire(true); }); });
  connect(Rapprochement, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { Ecrire(false); }); });
  BitBtnVisuEcr = new QPushButton(QString::fromUtf8("&Visu. écr..."), this);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture crée par l'assistant"));
  connect(BitBtnVisuEcr, &QPushButton::clicked, this,
          [] { ExecuterActionAvertie([] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcrTGAP, true)); }); });
  BitBtnSuppEcr = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  BitBtnSuppEcr->setObjectName("BitBtnSuppEcr");
  // Deleting the entry leaves the provision lines as they are, so only the entry buttons are
  // refreshed.
  connect(BitBtnSuppEcr, &QPushButton::clicked, this, [this] {
    ExecuterActionAvertie([this] {
      if (SupprimerGenerationAssistant(coTGAP)) ActualiserBoutonsEcriture();
    });
  });
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  // reject() ends in done(), which saves the provision lines before the window closes.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnParametres, CBoutonEcriture, BitBtnVisuEcr, BitBtnSuppEcr}) {
    b->setAutoDefault(false);
    boutons->addWidget(b);
  }
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  LierPages();
  ApresCreation();
}

// The hooks are set once, for the life of the window. They read FPrefixe and FMillesimeCerfaCharge
// when the pages load or a button is clicked, so TraiterDeclaration must set both before it shows
// anything.
void TFormAsTgap::LierPages() {
  TPrevisualisation& p = *FPrevisualisation;
  p.SetZoom(67);
  p.FctCode = "RGIS";
  p.Moniteur().ModeInteraction = false;
  // The "#" of the pages' keys and formulas stand for the prefix of the advance or declaration previewed.
  p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) {
    RemplacerDieseEtats(M.ListeImpressionVRE(), FPrefixe);
  };
  // The pages' computed cells ("REPORT=", else "REPORNA=") go back into the store.
  p.Moniteur().SurApresChargement = [this](TFormPrev& M) {
    // Only calculated components whose code holds one of the two markers get a handler; the others
    // keep their normal behaviour. "REPORT=" wins when both are present. The handler captures that
    // choice by value, because it runs after this loop has ended.
    PourChaqueComposantEtats(M.ListeImpressionVRE(), [this](TCComposant& Composant, int) {
      auto* calcul = dynamic_cast<TCCalcul*>(&Composant);
      if (calcul == nullptr) return;
      const bool report = calcul->Code().find("REPORT=") != std::string::npos;
      if (!report && calcul->Code().find("REPORNA=") == std::string::npos) return;
      calcul->SurCalculer = [this, report](TCChampDynamique& Champ) {
        // The table is opened at the first cell written back and then kept, so a page with many
        // such cells opens it once.
        if (!FTableCerfa) FTableCerfa = KELBdd::CreerTable("DB_D_REVISION", "TGAP_CERFA", "PrimaryKey");
        if (report) EnregistrerReport(Champ, *FTableCerfa, "TGAP_CODE", FPrefixe);
        else EnregistrerReportNA(Champ, *FTableCerfa, "TGAP_CODE", FPrefixe);
      };
    });
  };
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] { ExecuterActionChamp(*FModificationFDP, B.Instructions, FMillesimeCerfaCharge, FinExercice()); });
  };
  p.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) { RemplirChampDossierORI(Champ); };
  // TraiterDeclaration shows the pages through this member and reads the payable amount as soon as
  // it returns, so a replacement must also have the pages computed by then.
  MontrerApercu = [](TPrevisualisation& A) {
    A.Previsualiser();
    A.RafraichirEtats();
  };
}

void TFormAsTgap::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  Preparer();
  ExecuterModal(*this);
}

// The lines must be loaded before the entry buttons are refreshed, because "Ecriture" depends on
// the years those lines carry.
void TFormAsTgap::Preparer() {
  setWindowTitle(QString::fromStdString("Taxe générale sur les activités polluantes (TGAP) au " + DateToStr(DateRevision())));
  InitialiserAnnees();
  ActualiserBoutonsEcriture();
}

// An empty list gives 0, which ActualiserChoixDeclaration treats like any year before 2021:
// neither choice is offered.
int32_t TFormAsTgap::AnneeChoisie() const { return ComboBoxAnnee->currentText().toInt(); }

// The list runs from the year in which exercise N-2 starts, or N-1 when the revision falls after
// the exercise end, up to the year of the revision date, and never begins before 2021. With N-2
// starting in 2022 and a revision in 2024, it holds 2022, 2023 and 2024. A revision before 2021
// leaves it empty.
void TFormAsTgap::InitialiserAnnees() {
  const int32_t r = AnneeAsTGAP(DateRevision());
  const bool apres = RevisionApresFinExercice();
  int32_t premiere = AnneeAsTGAP(apres ? DebutExerciceNMoins(1) : DebutExerciceNMoins(2));
  premiere = std::max(premiere, 2021);
  {
    // Filling the list would otherwise run the year handler on the way, before the activity date
    // is read. The last year is selected here, and the choice is refreshed once, below.
    const QSignalBlocker bloque(ComboBoxAnnee);
    ComboBoxAnnee->clear();
    for (int32_t a = premiere; a <= r; ++a) ComboBoxAnnee->addItem(QString::number(a));
    ComboBoxAnnee->setCurrentIndex(ComboBoxAnnee->count() - 1);
  }
  // Comes before the refresh of the choice, which uses the activity date to decide what may be
  // declared.
  LireDateActivite();
  ActualiserChoixDeclaration();
  const std::vector<TLigneProvisionTGAP> lignes = ChargerProvisionsTGAP();
  // 350 pixels high with three lines, 24 fewer for each line hidden.
  setFixedSize(560, 350 - 24 * (3 - std::min<int>(3, static_cast<int>(lignes.size()))));
  for (int i = 0; i < 3; ++i) {
    TLigne& l = Lignes[i];
    const bool montre = i < static_cast<int>(lignes.size());
    l.Cadre->setVisible(montre);
    // Year 0 marks an unused line; saving and the entry buttons skip it.
    l.Annee = montre ? lignes[static_cast<size_t>(i)].Annee : 0;
    if (!montre) continue;
    const TLigneProvisionTGAP& p = lignes[static_cast<size_t>(i)];
    l.Titre->setText(QString("Provision %1").arg(p.Annee));
    l.Total->setText(TexteMontantORI(p.Total));
    // setText moves the arrows through textChanged but does not compute the line, so the stored
    // prorata is shown as it was saved, even if it had been typed by hand.
    l.NbMois->setText(QString::number(p.NbMois));
    l.Prorata->setText(TexteMontantORI(p.Prorata));
    // The texts are remembered as displayed, after loading, and later comparisons with them tell
    // whether the user changed the line.
    l.TotalLu = l.Total->text();
    l.MoisLu = l.NbMois->text();
    l.ProrataLu = l.Prorata->text();
  }
}

// 0 stands for "no date", whether the row is missing or the field is null. A date such as
// 15/03/2024 shows the notice that no advance is expected for 2024.
void TFormAsTgap::LireDateActivite() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_DATE_TGAP FROM PARAMETRE_COMPTA");
  FDateActivite = q->Eof() || q->FieldByName("PAR_DATE_TGAP").IsNull() ? 0 : q->FieldByName("PAR_DATE_TGAP").AsFloat();
  EditDateActivite->setText(FDateActivite == 0 ? QString() : QString::fromStdString(DateToStr(FDateActivite)));
  LabelAccesFicheTechnique->setVisible(FDateActivite != 0);
  if (FDateActivite != 0)
    LabelAccesFicheTechnique->setText(QString::fromStdString(Format("Acompte de l'année %d non attendu par la DGFIP", AnneeAsTGAP(FDateActivite))));
}

// Text that is no date is taken as no date: NULL is written to an existing row, and the reading
// that follows empties the edit.
void TFormAsTgap::EcrireDateActivite() {
  TDateTime d = 0;
  if (!TryStrToDate(Trim(EditDateActivite->text().toStdString()), d)) d = 0;
  const std::string valeur = d == 0 ? "NULL" : KELValSQLJet::Instance().LaDate(d);
  // A dossier without its row of accounting settings gets one for a date only: an empty date is what it holds.
  if (KELBdd::CompterNbEnregTable("DB_D_COMPTA", "PARAMETRE_COMPTA") == 0) {
    if (d != 0) KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO PARAMETRE_COMPTA (PAR_DATE_TGAP) VALUES (" + valeur + ")");
  } else {
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE_COMPTA SET PAR_DATE_TGAP = " + valeur);
  }
  // Reading back shows the date in its standard form. The choice is refreshed because the date
  // limits which years can be declared; this also clears the selected radio.
  LireDateActivite();
  ActualiserChoixDeclaration();
}

// Recomputes what the chosen year allows and leaves nothing selected. AcompteGen and DeclaGen, set
// here, are what the radio handler and TraiterDeclaration rely on, so this has to run after each
// change of year, activity date or generated cells.
void TFormAsTgap::ActualiserChoixDeclaration() {
  const int32_t y = AnneeChoisie();
  LabelPremiereAnnee->setVisible(y <= 2020);
  // Declarations start with 2021 and advances with 2022: for 2021 only the declaration is
  // possible.
  bool acompte = y > 2021, declaration = y > 2020;
  AcompteGen = acompte && TCellulesTGAP::Generee(y, true);
  DeclaGen = TCellulesTGAP::Generee(y, false);
  // The generation date is read only when the cells exist; otherwise the placeholder is shown.
  const auto date = [](int32_t A, bool Acompte, bool Fait) {
    return Fait ? TCellulesTGAP::TexteCellule(TCellulesTGAP::Prefixe(A, Acompte) + "_DATE_GENERATION") : std::string("--/--/----");
  };
  RadioAcompte->setText(QString::fromUtf8(Format("Acompte %d - Génération faite au %s", y, date(y, true, AcompteGen)).c_str()));
  RadioDeclaration->setText(QString::fromUtf8(Format("Déclaration %d - Génération faite au %s", y, date(y, false, DeclaGen)).c_str()));
  // With an activity starting in 2024, the year 2023 offers nothing, 2024 offers the declaration
  // without an advance, and 2025 offers both.
  if (FDateActivite != 0 && AnneeAsTGAP(FDateActivite) >= y) {
    acompte = false;
    declaration = declaration && AnneeAsTGAP(FDateActivite) == y;
  }
  RadioAcompte->setEnabled(acompte);
  RadioDeclaration->setEnabled(declaration);
  // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
  // lifted for the moment of clearing and then restored.
  for (QRadioButton* r : {RadioAcompte, RadioDeclaration}) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  // Set explicitly because no toggled signal comes when neither radio was checked; the buttons
  // wait for a new choice.
  BitBtnGeneration->setEnabled(false);
  XPBitBtnApercu->setEnabled(false);
  XPBitBtnGenerationEDI->setEnabled(false);
}

// Hands the figures of the chosen advance or declaration to the EDI payment window. Without a
// choice it does nothing.
void TFormAsTgap::GenererEDI() {
  const bool acompte = RadioAcompte->isChecked();
  if (!acompte && !RadioDeclaration->isChecked()) return;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_SIREN FROM DOSSIER WHERE DOS_CODE = " + QuotedStr(CodeDossierEnCours()));
  const std::string siren = q->Eof() ? std::string() : q->FieldByName("DOS_SIREN").AsString();
  // One letter is enough to refuse: "12345678A" stops here, while "123456789" goes on, as does an
  // empty identifier. The unsigned char parameter matters, since isalpha is undefined for negative
  // values.
  if (std::any_of(siren.begin(), siren.end(), [](unsigned char c) { return std::isalpha(c) != 0; })) {
    KelMessageDlg::Afficher("L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !", mtWarning, mbOKSeul);
    return;
  }
  const TDonneesEDITGAP d = TCellulesTGAP::DonneesEDI(AnneeChoisie(), acompte, FDateActivite, ActiviteArreteeTGAP(), FinExercice());
  TFormEDIPAYE edi(this);
  edi.DateDeb = d.DateDeb;
  edi.DateFin = d.DateFin;
  edi.MilEtat = d.MilEtat;
  edi.TypGen = d.TypGen;
  edi.APayer = d.APayer;
  edi.DateGen = d.DateGen;
  // When SurEDI is set, it receives the prepared window in place of its display.
  if (SurEDI) SurEDI(edi);
  else edi.AfficherFeuilleEDIPAYE();
}

// Finds the folder of page models, asks what must be confirmed, generates the cells if wanted,
// then lists and shows the pages. Both questions come before Generer, so a refusal leaves the
// stored cells untouched.
void TFormAsTgap::TraiterDeclaration(bool Generer) {
  const bool acompte = RadioAcompte->isChecked();
  if (!acompte && !RadioDeclaration->isChecked()) return;
  const int32_t y = AnneeChoisie();
  // A folder set in DossierPages is taken as it is, without looking for the year's form or asking
  // about it.
  std::string dossier = DossierPages;
  // An advance uses the forms of its own year, a declaration those of the following one: the 2024
  // declaration takes the 2025 forms.
  int32_t millesime = acompte ? y : y + 1;
  if (dossier.empty()) {
    const int32_t f = MillesimeEtats(acompte ? "2020TGAPAC1" : "2020TGAP1");
    const int32_t attendue = acompte ? y : y + 1;
    int32_t utilisee = attendue;
    // If the 2025 form is expected and 2024 is found, generating asks before using 2024, while a
    // simple preview falls back to it without a question.
    if (f < attendue) {
      if (Generer && KelMessageDlg::Afficher(Format("Le formulaire TGAP au titre de l'année %d n'est pas encore disponible. \r\nVoulez-vous "
                                                    "utiliser celui de l'année précédente ?",
                                                    y),
                                             mtWarning, mbYesNo) != mrYes) {
        // A refusal also clears the radios, so the user starts again from a fresh choice.
        ActualiserChoixDeclaration();
        return;
      }
      utilisee = f;
    }
    millesime = utilisee;
    dossier = (std::filesystem::path(ParametrageCommun().RepEtat) / std::to_string(utilisee)).string();
  }
  // Asked only when the chosen kind already has its cells: an existing advance does not hold up
  // the first declaration of the same year.
  if (Generer && ((acompte && AcompteGen) || (!acompte && DeclaGen)) &&
      KelMessageDlg::Afficher(Format("Attention il existe déjà une déclaration/acompte au titre de l'année %d.\r\nEtes-vous sûr de vouloir regénérer ?", y),
                              mtWarning, mbYesNo) != mrYes) {
    ActualiserChoixDeclaration();
    return;
  }
  if (Generer) TCellulesTGAP::Generer(y, acompte, dossier);
  // This year and the prefix below are read by the hooks of LierPages while the pages load, so
  // both must be in place before MontrerApercu.
  FMillesimeCerfaCharge = millesime;
  FPrefixe = TCellulesTGAP::Prefixe(y, acompte);
  TPrevisualisation& p = *FPrevisualisation;
  p.ETitreEtatGED((acompte ? "Acompte TGAP " : "Déclaration TGAP ") + std::to_string(y));
  // The modification form is attached only after a generation; a simple preview detaches the one a
  // previous generation may have left.
  p.Moniteur().FenetreFDP = Generer ? FModificationFDP.get() : nullptr;
  // The same preview object serves each call, so the pages of the previous one are removed first.
  p.ViderListeEtats();
  p.NomEtats().clear();
  // Each page is described by its model file, database and table, joined with ";".
  const auto page = [&](const std::string& Nom) {
    p.AjouterEtat(Nom, (std::filesystem::path(dossier) / (Nom + ".VRE")).string() + ";DB_D_REVISION;TGAP_CERFA");
  };
  if (acompte) {
    page("2020TGAPAC1");
  } else {
    // The numbers are those of the model files, in display order, while the page names simply
    // count from 1. The third page is thus named 2020TGAP3 but comes from 2020TGAP8.VRE. From 2025
    // the pages after it use files 9 to 13 instead of 3 to 7.
    const std::vector<int> pages = y >= 2025 ? std::vector<int>{1, 2, 8, 9, 10, 11, 12, 13} : std::vector<int>{1, 2, 8, 3, 4, 5, 6, 7};
    for (size_t i = 0; i < pages.size(); ++i)
      p.AjouterEtat(Format("2020TGAP%d", static_cast<int>(i) + 1),
                    (std::filesystem::path(dossier) / Format("2020TGAP%d.VRE", pages[i])).string() + ";DB_D_REVISION;TGAP_CERFA");
  }
  MontrerApercu(p);
  // The amount payable the pages computed is the year's provision total.
  const std::string apayer = FPrefixe + "_TGAP_APAYER";
  // Advances never touch the provision, and a missing cell leaves the stored total as it is. A
  // simple preview updates it too, since showing the pages writes their computed cells back.
  if (!acompte && TCellulesTGAP::CelluleExiste(apayer)) {
    const Currency total = TCellulesTGAP::ValeurCellule(apayer);
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        "UPDATE TGAP_PROVISION SET TGAP_PROV_TOTAL = " + KELValSQL::Monnaie(total) + " WHERE TGAP_PROV_CODE = " + std::to_string(y));
    // The stored total has just changed, so the line on screen must follow, or saving the old text
    // later could overwrite it. isHidden is used because it tells a line hidden on purpose from
    // one whose window is merely not shown yet.
    for (int i = 0; i < 3; ++i)
      if (Lignes[i].Annee == y && !Lignes[i].Cadre->isHidden()) {
        Lignes[i].Total->setText(TexteMontantORI(total));
        RecalculerLigne(i);
      }
  }
  ActualiserBoutonsEcriture();
  // Refreshing shows the new generation date and clears the radios; after a simple preview the
  // choice stays in place.
  if (Generer) ActualiserChoixDeclaration();
}

void TFormAsTgap::RecalculerLigne(int Ligne) {
  TLigne& l = Lignes[Ligne];
  if (l.Total->text() == l.TotalLu && l.NbMois->text() == l.MoisLu) return;
  const std::string mois = Trim(l.NbMois->text().toStdString());
  int32_t n = 0;
  // Empty text counts as 0 months. Text such as "6.5" passes the edit's validator but is refused
  // here, and the prorata keeps its previous value.
  if (!mois.empty() && !TryStrToInt(mois, n)) throw EGestion(Format("\"%s\" n'est pas un nombre de mois valide !", mois));
  l.Prorata->setText(TexteMontantORI(CalculerProvisionProrataTGAP(MontantAsTGAP(*l.Total), n)));
}

// Only lines whose total, months or prorata differ from the remembered texts are sent for saving.
// The texts are remembered again only after the save has succeeded, so a failed save still finds
// the same changes at the next attempt.
void TFormAsTgap::EnregistrerProvisions() {
  std::vector<TLigneProvisionTGAP> lignes;
  for (TLigne& l : Lignes) {
    if (l.Annee == 0 || l.Cadre->isHidden()) continue;
    if (l.Total->text() == l.TotalLu && l.NbMois->text() == l.MoisLu && l.Prorata->text() == l.ProrataLu) continue;
    int32_t n = 0;
    TryStrToInt(Trim(l.NbMois->text().toStdString()), n);
    lignes.push_back({l.Annee, MontantAsTGAP(*l.Total), n, MontantAsTGAP(*l.Prorata)});
  }
  EnregistrerProvisionsTGAP(lignes);
  for (TLigne& l : Lignes) {
    l.TotalLu = l.Total->text();
    l.MoisLu = l.NbMois->text();
    l.ProrataLu = l.Prorata->text();
  }
}

// One generated declaration among the listed years is enough to allow an entry; an advance alone
// is not. The search stops querying once one is found. Viewing and deleting depend only on the
// stored entry, with -1 meaning there is none.
void TFormAsTgap::ActualiserBoutonsEcriture() {
  bool declaration = false;
  for (const TLigne& l : Lignes) declaration = declaration || (l.Annee != 0 && TCellulesTGAP::Generee(l.Annee, false));
  CBoutonEcriture->setEnabled(declaration);
  const bool existe = ChercherEcritureParReference(ReferenceEcrTGAP, true) != -1;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSuppEcr->setEnabled(existe);
}

// The lines are saved first because the entry work reads them back from the database, not from the
// edits. If saving fails, the exception stops everything before an entry is started.
void TFormAsTgap::Ecrire(bool Creer) {
  EnregistrerProvisions();
  // The entry work runs inside the wait window.
  SousAttenteTaxes("AttenteEcriture", [this, Creer] { EcrireSousAttente(Creer); });
  ActualiserBoutonsEcriture();
}

// Unlike a chain that stops at the first obstacle, each missing item gets its own message, so one
// attempt can report a missing charge account, a missing payable account and the lack of amounts.
// The entry is prepared only when none of them applies.
void TFormAsTgap::EcrireSousAttente(bool Creer) {
  const std::vector<TLigneProvisionTGAP> lignes = ChargerProvisionsTGAP();
  const TComptesTGAP comptes = LireComptesTGAP();
  if (comptes.Charge.empty()) KelMessageDlg::Afficher("Le compte de charge n'est pas renseigné !", mtWarning, mbOKSeul);
  if (comptes.APayer.empty()) KelMessageDlg::Afficher("Le compte de charge à payer n'est pas renseigné !", mtWarning, mbOKSeul);
  // With no provision line at all, all_of is true, so an empty list is reported as nothing to
  // generate, just like lines whose prorata are all zero.
  const bool aucune = std::all_of(lignes.begin(), lignes.end(), [](const TLigneProvisionTGAP& l) { return l.Prorata == Currency(); });
  if (aucune) KelMessageDlg::Afficher("Il n'y a pas d'écriture à générer !", mtInformation, mbOKSeul);
  if (!aucune && !comptes.Charge.empty() && !comptes.APayer.empty()) {
    TGenererEcritureAssistant gen;
    PreparerEcritureTGAP(gen, comptes, lignes);
    if (Creer)
      gen.Previsualiser();
    else
      gen.Rapprocher(0, coTGAP);
  }
  ActualiserBoutonsEcriture();
}

// A window that is not on screen goes straight to the base class without saving.
void TFormAsTgap::done(int Resultat) {
  // Every way out (Escape, "&Fermer", the title bar) saves the provision lines, the total or months being typed
  // computed first as leaving them would; lines that cannot be saved keep the window open.
  if (isVisible()) {
    // Turns true only as the last step of the action, so an error in computing or saving leaves it
    // false.
    bool ecrit = false;
    ExecuterActionAvertie([&] {
      // Only an edit that has the focus and was changed by typing is computed here: the others
      // were handled when they were left, and setText resets the modified mark. This must precede
      // the save, which would otherwise store the old prorata with the new total.
      for (int i = 0; i < 3; ++i)
        for (QLineEdit* e : {Lignes[i].Total, Lignes[i].NbMois})
          if (focusWidget() == e && e->isModified()) RecalculerLigne(i);
      EnregistrerProvisions();
      ecrit = true;
    });
    // Returning without calling the base class keeps the dialog open with the typed values still
    // in it.
    if (!ecrit) return;
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
