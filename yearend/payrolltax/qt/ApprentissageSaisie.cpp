// The apprenticeship-tax window (see ApprentissageSaisie.h).
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>

#include "accounting/ValeursRevision.h"
#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "reports/ui/U_XLabel.h"
#include "ui/SaisieMontant.h"
#include "ui/qt/KELFormes.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/payrolltax/qt/ApprentissageEdition.h"
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"
#include "yearend/payrolltax/qt/AttenteTaxes.h"

namespace kel {

namespace {

template <class F>
void ExecuterTA(F&& Action) {
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

QString MontantTA(Currency M) { return QString::fromStdString(FloatToStrFixe(M.EnDouble(), 2)); }
QString TauxTA(Currency M) { return QString::fromStdString(FloatToStrFixe(M.EnDouble(), 4)); }

// The amount typed in an edit: empty text gives none; a text that is not an amount is refused.
TMontantSaisi SaisieTA(const QLineEdit& E) {
  std::string t = Trim(E.text().toStdString());
  if (t.empty()) return std::nullopt;
  t = StringReplace(StringReplace(t, " ", "", rfReplaceAll), ".", ",", rfReplaceAll);
  Currency c;
  if (!TryStrToCurr(t, c)) throw EGestion(Format("\"%s\" n'est pas un montant valide !", E.text().toStdString()));
  return c;
}
void AfficherSaisieTA(QLineEdit& E, const TMontantSaisi& M) { E.setText(M ? MontantTA(*M) : QString()); }
// The amount already paid: none when the edit holds the empty marker.
TMontantSaisi SaisieDejaPayeTA(const TEditMonnaie& E) {
  return E.Montant() == MontantVide ? std::nullopt : TMontantSaisi(E.Montant());
}

std::string RacinesTA() {
  return StringReplace(KELMemo::Formater(LireValeurDossierTexte("TA_PARAM", "TAP_RAC_CHG")), "\r\n", ";", rfReplaceAll);
}

const char* const MessageDateRevision = "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
const char* const MessageJournalRevision = "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";

}  // namespace

TFormTASaisieTaxeApprentissage::TFormTASaisieTaxeApprentissage(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTASaisieTaxeApprentissage");
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  LabelTaxePrecedent = new QLabel(this);
  LabelTaxePrecedent->setObjectName("LabelTaxePrecedent");
  LabelTaxeEnCours = new QLabel(this);
  LabelTaxeEnCours->setObjectName("LabelTaxeEnCours");
  grille->addWidget(LabelTaxePrecedent, 0, 1, 1, 2, Qt::AlignCenter);
  grille->addWidget(LabelTaxeEnCours, 0, 3, 1, 2, Qt::AlignCenter);
  for (int c = 0; c < 2; ++c) {
    grille->addWidget(new QLabel(QString::fromUtf8("Tous départements*"), this), 1, 1 + 2 * c, Qt::AlignCenter);
    grille->addWidget(new QLabel(QString::fromUtf8("Exception**"), this), 1, 2 + 2 * c, Qt::AlignCenter);
  }
  const char* const lignes[] = {"Salaires versés", "Taux", "Taxe brut", "Déductions", "Taxe nette", "Total montant dû",
                                "Total montant dû saisi", "Déjà payé", "Reste à payer", "A payer à d'autres organismes", "Trésor public"};
  for (int l = 0; l < 11; ++l) grille->addWidget(new QLabel(QString::fromUtf8(lignes[l]), this), 2 + l, 0);
  for (int c = 0; c < 2; ++c) {
    TColonne& x = Colonnes[c];
    const std::string cote = c == 0 ? "Precedent" : "EnCours";
    const auto edit = [&](const std::string& Nom, int Ligne, int Place) {
      auto* e = new QLineEdit(this);
      e->setObjectName(QString::fromStdString(Nom));
      e->setMaxLength(12);
      e->setAlignment(Qt::AlignRight);
      grille->addWidget(e, Ligne, 1 + 2 * c + Place);
      return e;
    };
    const auto label = [&](const std::string& Nom, int Ligne, int Place) {
      auto* l = new QLabel(this);
      l->setObjectName(QString::fromStdString(Nom));
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grille->addWidget(l, Ligne, 1 + 2 * c + Place);
      return l;
    };
    x.SalairesTs = edit("TA_SAL_VER_TS_" + cote, 2, 0);
    x.SalairesExep = edit("TA_SAL_VER_EXECP_" + cote, 2, 1);
    x.TauxTs = label("LabelMonnaieTxTs" + cote, 3, 0);
    x.TauxExep = label("LabelMonnaieTxExep" + cote, 3, 1);
    x.BrutTs = label("LabelMonnaieTaxeBrutTs" + cote, 4, 0);
    x.BrutExep = label("LabelMonnaieTaxeBrutExep" + cote, 4, 1);
    x.DeductionsTs = edit("TA_DEDUC_TS_" + cote, 5, 0);
    x.DeductionsExep = edit("TA_DEDUC_EXECP_" + cote, 5, 1);
    x.NetteTs = label("LabelMonnaieTaxeNetteTs" + cote, 6, 0);
    x.NetteExep = label("LabelMonnaieTaxeNetteExep" + cote, 6, 1);
    x.TotalMontantDu = label("LabelMonnaieTotMtDu" + cote, 7, 1);
    x.MontantDu = edit("TA_MT_DU_" + cote, 8, 1);
    x.DejaPaye = new TEditMonnaie(this);
    x.DejaPaye->setObjectName(QString::fromStdString("EditMonnaieDejPay" + cote));
    x.DejaPaye->GestionVide = true;
    x.DejaPaye->SetLongueurMax(12);
    x.DejaPaye->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
    grille->addWidget(x.DejaPaye, 9, 2 + 2 * c);
    x.Detail = new QPushButton("...", this);
    x.Detail->setObjectName(c == 0 ? "BitBtnDetailPrecedent" : "BitBtnDetailEnCours");
    x.Detail->setAutoDefault(false);
    grille->addWidget(x.Detail, 9, 1 + 2 * c);
    x.ResteAPayer = label("LabelMonnaieResteAPaye" + cote, 10, 1);
    x.AutresOrganismes = edit("TA_AUT_ORG_" + cote, 11, 1);
    x.TresorPublic = label("LabelMonnaieTP" + cote, 12, 1);
    const std::pair<QLineEdit*, const char*> donnees[] = {{x.SalairesTs, "TA_SAL_VER_TS_N"},   {x.SalairesExep, "TA_SAL_VER_EXECP_N"},
                                                          {x.DeductionsTs, "TA_DEDUC_TS_N"},   {x.DeductionsExep, "TA_DEDUC_EXECP_N"},
                                                          {x.MontantDu, "TA_MT_DU_N"},         {x.AutresOrganismes, "TA_AUT_ORG_N"}};
    for (const auto& [e, base] : donnees)
      connect(e, &QLineEdit::editingFinished, this, [this, c, e = e, base = base] { ExecuterTA([&] { SortieMontant(c, e, base); }); });
    connect(x.DejaPaye, &QLineEdit::editingFinished, this, [this, c] {
      ExecuterTA([&] {
        EnregistrerDejaPaye(c);
        RecalculerTout();
      });
    });
    connect(x.Detail, &QPushButton::clicked, this, [this] { ExecuterTA([this] { DetailDejaPaye(); }); });
  }
  principal->addLayout(grille);
  principal->addWidget(new QLabel(QString::fromUtf8("* Tous départements sauf Bas-Rhin, Haut-Rhin et Moselle"), this));
  principal->addWidget(new QLabel(QString::fromUtf8("** Bas-Rhin, Haut-Rhin et Moselle"), this));
  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametre->setObjectName("BitBtnParametre");
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    ExecuterTA([this] {
      {
        TFormTAParametrage p(this);
        p.ShowModal();
      }
      RecalculerTout();
    });
  });
  BitBtnEdition = new QPushButton("&Edition...", this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] {
    ExecuterTA([this] {
      TFormEditionTaxeApprentissage e(this);
      e.LancerEdition(diPrevu);
    });
  });
  CBoutonListeEcriture = new QPushButton("Ecriture", this);
  CBoutonListeEcriture->setObjectName("CBoutonListeEcriture");
  PopupMenuEcriture = new QMenu(this);
  PopupMenuEcriture->setObjectName("PopupMenuEcriture");
  Creation = PopupMenuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  Creation->setObjectName("Creation");
  Rapprochement = PopupMenuEcriture->addAction("Rapprochement...");
  Rapprochement->setObjectName("Rapprochement");
  CBoutonListeEcriture->setMenu(PopupMenuEcriture);
  connect(Creation, &QAction::triggered, this, [this] { ExecuterTA([this] { Ecrire(true); }); });
  connect(Rapprochement, &QAction::triggered, this, [this] { ExecuterTA([this] { Ecrire(false); }); });
  BitBtnVisuEcr = new QPushButton(QString::fromUtf8("&Visu. écr."), this);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture de régularisation de ce compte"));
  connect(BitBtnVisuEcr, &QPushButton::clicked, this,
          [] { ExecuterTA([] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcrTA, true)); }); });
  BitBtnSuppEcr = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  BitBtnSuppEcr->setObjectName("BitBtnSuppEcr");
  connect(BitBtnSuppEcr, &QPushButton::clicked, this, [this] {
    ExecuterTA([this] {
      if (!SupprimerGenerationAssistant(coTaxeApprentissage)) return;
      MAJBoutonsEcriture();
      RecalculerTout();
    });
  });
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnParametre, BitBtnEdition, CBoutonListeEcriture, BitBtnVisuEcr, BitBtnSuppEcr}) {
    b->setAutoDefault(false);
    boutons->addWidget(b);
  }
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  setFixedSize(758, 465);
  GestionClavier = new TGestionClavier(this);
  GestionClavier->Entree = true;
  ApresCreation();
}

void TFormTASaisieTaxeApprentissage::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  PreparerFeuille();
  ExecuterModal(*this);
}

void TFormTASaisieTaxeApprentissage::PreparerFeuille() {
  // The charge-account work: the analysis rebuilt from the roots.
  SousAttenteTaxes("Attente", [this] {
    FRacines = RacinesTA();
    MAJEntrerTable(ReferenceEcrTA, FRacines);
  });
  setWindowTitle(QString::fromStdString("Taxe d'apprentissage au " + DateToStr(DateRevision())));
  const TColonnesDossierTA etat = ColonnesDossierTA();
  const TColonnesAnaCptCharge dates = RenvoitDatesColonnes(ReferenceEcrTA);
  const bool apres = RevisionApresFinExercice();
  LabelTaxePrecedent->setText(QString::fromStdString(apres ? dates.TitreN : dates.TitreN_1));
  LabelTaxeEnCours->setText(QString::fromStdString(apres ? dates.TitreNp1 : dates.TitreN));
  Colonnes[0].Date = apres ? dates.DateN : dates.DateN_1;
  Colonnes[1].Date = apres ? dates.DateNp1 : dates.DateN;
  Colonnes[0].Suffixe = etat.SufPrecedent;
  Colonnes[1].Suffixe = etat.SufEnCours;
  FPrecedentOuvert = etat.PrecedentOuvert;
  FEnCoursOuvert = etat.EnCoursOuvert;
  FAnnees[0] = etat.AnneePrecedent;
  FAnnees[1] = etat.AnneeEnCours;
  for (int c = 0; c < 2; ++c) {
    TColonne& x = Colonnes[c];
    const TColonneTA stocke = LireColonneTA(x.Suffixe);
    AfficherSaisieTA(*x.SalairesTs, stocke.SalairesTs);
    AfficherSaisieTA(*x.SalairesExep, stocke.SalairesExep);
    AfficherSaisieTA(*x.DeductionsTs, stocke.DeductionsTs);
    AfficherSaisieTA(*x.DeductionsExep, stocke.DeductionsExep);
    AfficherSaisieTA(*x.MontantDu, stocke.MontantDuSaisi);
    AfficherSaisieTA(*x.AutresOrganismes, stocke.AutresOrganismes);
    x.DejaPaye->SetMontant(stocke.DejaPaye.value_or(MontantVide));
  }
  TColonne& e = Colonnes[1];
  for (QWidget* w : std::initializer_list<QWidget*>{e.SalairesTs, e.SalairesExep, e.TauxTs, e.TauxExep, e.BrutTs, e.BrutExep, e.DeductionsTs,
                                                    e.DeductionsExep, e.NetteTs, e.NetteExep, e.TotalMontantDu, e.MontantDu, e.Detail,
                                                    e.DejaPaye, e.ResteAPayer, e.AutresOrganismes, e.TresorPublic})
    w->setEnabled(FEnCoursOuvert);
  TColonne& p = Colonnes[0];
  if (!FPrecedentOuvert) LabelTaxePrecedent->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{p.SalairesTs, p.SalairesExep, p.DeductionsTs, p.DeductionsExep, p.MontantDu, p.Detail,
                                                    p.AutresOrganismes})
    w->setEnabled(FPrecedentOuvert);
  for (int c = 0; c < 2; ++c) EnregistrerDejaPaye(c);
  MAJBoutonsEcriture();
  RecalculerTout();
}

void TFormTASaisieTaxeApprentissage::SortieMontant(int Colonne, QLineEdit* Edit, const char* Base) {
  EnregistrerMontantTA(Base, Colonnes[Colonne].Suffixe, SaisieTA(*Edit));
  RecalculerTout();
}

void TFormTASaisieTaxeApprentissage::RecalculerTout() {
  for (TColonne& x : Colonnes) {
    x.Resultat = CalculerColonneTA(LireColonneTA(x.Suffixe));
    const TColonneTA c = LireColonneTA(x.Suffixe);
    x.TauxTs->setText(TauxTA(c.TauxTs));
    x.TauxExep->setText(TauxTA(c.TauxExep));
    x.BrutTs->setText(MontantTA(x.Resultat.TaxeBrutTs));
    x.BrutExep->setText(MontantTA(x.Resultat.TaxeBrutExep));
    x.NetteTs->setText(MontantTA(x.Resultat.TaxeNetteTs));
    x.NetteExep->setText(MontantTA(x.Resultat.TaxeNetteExep));
    x.TotalMontantDu->setText(MontantTA(x.Resultat.TotalMontantDu));
    x.ResteAPayer->setText(MontantTA(x.Resultat.ResteAPayer));
    x.TresorPublic->setText(MontantTA(x.Resultat.TresorPublic));
  }
  FModeModif = true;
}

void TFormTASaisieTaxeApprentissage::EnregistrerDejaPaye(int Colonne) {
  TColonne& x = Colonnes[Colonne];
  const Currency coche = CalculerTotalTmpORI(ReferenceEcrTA, "TMP_N" + x.Suffixe, "", FRacines);
  const TMontantSaisi saisi = SaisieDejaPayeTA(*x.DejaPaye);
  EnregistrerDejaPayeTA(x.Suffixe, saisi);
  QPalette palette = x.DejaPaye->palette();
  // An empty amount compares as 0.
  const bool egal = saisi.value_or(Currency()) == coche;
  palette.setColor(QPalette::Base, egal ? QWidget::palette().color(QPalette::Base) : CouleurQt(CouleurJaune()));
  x.DejaPaye->setPalette(palette);
  x.DejaPaye->setProperty("jaune", !egal);
}

void TFormTASaisieTaxeApprentissage::DetailDejaPaye() {
  {
    TFormORI_AnaCptCharge f(this);
    f.RefORI = ReferenceEcrTA;
    f.MAJEntrerTable(ReferenceEcrTA, FRacines);
    f.ShowModal();
  }
  for (int c = 0; c < 2; ++c) {
    TColonne& x = Colonnes[c];
    const Currency coche = CalculerTotalTmpORI(ReferenceEcrTA, "TMP_N" + x.Suffixe, "", FRacines);
    const TMontantSaisi saisi = SaisieDejaPayeTA(*x.DejaPaye);
    if (saisi.value_or(Currency()) == coche) continue;
    if (KelMessageDlg::Afficher(Format("Le montant coché au %s est différent du montant saisi, voulez-vous le mettre à jour ?", x.Date),
                                mtConfirmation, mbYesNo) == mrYes) {
      x.DejaPaye->SetMontant(coche);
      EnregistrerDejaPaye(c);
    } else {
      QPalette palette = x.DejaPaye->palette();
      palette.setColor(QPalette::Base, CouleurQt(CouleurJaune()));
      x.DejaPaye->setPalette(palette);
      x.DejaPaye->setProperty("jaune", true);
    }
  }
  RecalculerTout();
}

void TFormTASaisieTaxeApprentissage::MAJBoutonsEcriture() {
  const bool existe = ChercherEcritureParReference(ReferenceEcrTA, true) != -1;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSuppEcr->setEnabled(existe);
}

TColonneEcritureTA TFormTASaisieTaxeApprentissage::ColonneEcriture(int Colonne) const {
  const TColonne& x = Colonnes[Colonne];
  const TColonneTA c = LireColonneTA(x.Suffixe);
  return {c.AutresOrganismes.value_or(Currency()), x.Resultat.TresorPublic, FAnnees[Colonne], x.AutresOrganismes->isEnabled(),
          x.ResteAPayer->isEnabled()};
}

void TFormTASaisieTaxeApprentissage::Ecrire(bool Creer) {
  // The entry work runs inside the wait window.
  SousAttenteTaxes("AttenteEcriture", [this, Creer] { EcrireSousAttente(Creer); });
  MAJBoutonsEcriture();
}

void TFormTASaisieTaxeApprentissage::EcrireSousAttente(bool Creer) {
  RecalculerTout();
  const TColonneEcritureTA precedent = ColonneEcriture(0), enCours = ColonneEcriture(1);
  if (DateRevision() == 0) {
    KelMessageDlg::Afficher(MessageDateRevision, mtWarning, mbOKSeul);
  } else if (JournalRevision().empty()) {
    KelMessageDlg::Afficher(MessageJournalRevision, mtWarning, mbOKSeul);
  } else if (precedent.AutresOrganismes == Currency() && precedent.TresorPublic == Currency() && enCours.AutresOrganismes == Currency() &&
             enCours.TresorPublic == Currency()) {
    KelMessageDlg::Afficher("Aucune écriture à générer !", mtWarning, mbOKSeul);
  } else {
    TGenererEcritureAssistant gen;
    PreparerEcritureTA(gen, LireComptesTA(), precedent, enCours);
    if (Creer)
      gen.Previsualiser();
    else
      gen.Rapprocher(0, coTaxeApprentissage);
  }
  MAJBoutonsEcriture();
  RecalculerTout();
}

void TFormTASaisieTaxeApprentissage::closeEvent(QCloseEvent* Event) {
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) {
      Event->ignore();
      return;
    }
    if (r == mrYes) ExecuterTA([this] { Ecrire(true); });
    FModeModif = false;
  }
  TFicheBDD::closeEvent(Event);
}

}  // namespace kel
