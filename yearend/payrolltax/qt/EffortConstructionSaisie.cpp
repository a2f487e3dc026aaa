// The construction-effort window (see EffortConstructionSaisie.h).
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"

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
#include "yearend/payrolltax/qt/EffortConstructionEdition.h"
#include "yearend/payrolltax/qt/AttenteTaxes.h"
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"

namespace kel {

namespace {

template <class F>
void ExecuterPEC(F&& Action) {
  try {
    Action();
  } catch (const EAbort&) {
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

QString MontantPEC(Currency M) { return QString::fromStdString(FloatToStrFixe(M.EnDouble(), 2)); }

TMontantPEC SaisiePEC(const QLineEdit& E) {
  std::string t = Trim(E.text().toStdString());
  if (t.empty()) return std::nullopt;
  t = StringReplace(StringReplace(t, " ", "", rfReplaceAll), ".", ",", rfReplaceAll);
  Currency c;
  if (!TryStrToCurr(t, c)) throw EGestion(Format("\"%s\" n'est pas un montant valide !", E.text().toStdString()));
  return c;
}
void AfficherSaisiePEC(QLineEdit& E, const TMontantPEC& M) { E.setText(M ? MontantPEC(*M) : QString()); }
// The amount already paid: none when the edit holds the empty marker.
TMontantPEC SaisieDejaPayePEC(const TEditMonnaie& E) {
  return E.Montant() == MontantVide ? std::nullopt : TMontantPEC(E.Montant());
}

void Jaune(QLineEdit& E, bool Oui) {
  QPalette palette = E.palette();
  palette.setColor(QPalette::Base, Oui ? CouleurQt(CouleurJaune()) : E.parentWidget()->palette().color(QPalette::Base));
  E.setPalette(palette);
  E.setProperty("jaune", Oui);
}

}  // namespace

TFormPECP_PartEmpEffortConst::TFormPECP_PartEmpEffortConst(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormPECP_PartEmpEffortConst");
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  LabelTaxePrecedent = new QLabel(this);
  LabelTaxePrecedent->setObjectName("LabelTaxePrecedent");
  LabelTaxeEnCours = new QLabel(this);
  LabelTaxeEnCours->setObjectName("LabelTaxeEnCours");
  grille->addWidget(LabelTaxePrecedent, 0, 1, 1, 2, Qt::AlignCenter);
  grille->addWidget(LabelTaxeEnCours, 0, 3, 1, 2, Qt::AlignCenter);
  for (int c = 0; c < 2; ++c) {
    grille->addWidget(new QLabel("1/9", this), 1, 1 + 2 * c, Qt::AlignCenter);
    grille->addWidget(new QLabel("8/9", this), 1, 2 + 2 * c, Qt::AlignCenter);
  }
  const char* const lignes[] = {"Base",       "Abattement",       "Déduction abattement",   "Base après abattement", "Taux",
                                "Montant dû", "Total montant dû", "Total montant dû saisi", "Déjà payé",             "Reste à payer"};
  for (int l = 0; l < 10; ++l) grille->addWidget(new QLabel(QString::fromUtf8(lignes[l]), this), 2 + l, 0);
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
    for (int p = 0; p < 2; ++p) {
      const std::string part = p == 0 ? "19" : "89";
      x.Base[p] = edit("PEC_BASE_" + part + "_" + cote, 2, p);
      x.TauxAbattement[p] = label("LabelMonnaieTxAbat" + part + cote, 3, p);
      x.DeductionAbattement[p] = label("LabelMonnaieMtDedAbat" + part + cote, 4, p);
      x.BaseAbattue[p] = label("LabelMonnaieBaseAbat" + part + cote, 5, p);
      x.Taux[p] = label("LabelMonnaieTaux" + part + cote, 6, p);
      x.MontantDuPart[p] = label("LabelMonnaieMtDu" + part + cote, 7, p);
      connect(x.Base[p], &QLineEdit::editingFinished, this, [this, c, p, part] {
        ExecuterPEC([&] {
          EnregistrerMontantPEC("PEC_BASE_" + part + "_N", Colonnes[c].Suffixe, SaisiePEC(*Colonnes[c].Base[p]));
          RecalculerTout();
        });
      });
    }
    x.TotalMontantDu = label("LabelMonnaieTotMtDuCalc" + cote, 8, 1);
    x.MontantDu = edit("PEC_MT_DU_" + cote, 9, 1);
    x.DejaPaye = new TEditMonnaie(this);
    x.DejaPaye->setObjectName(QString::fromStdString("EditMonnaieDejPay" + cote));
    x.DejaPaye->GestionVide = true;
    x.DejaPaye->SetLongueurMax(12);
    x.DejaPaye->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
    grille->addWidget(x.DejaPaye, 10, 2 + 2 * c);
    x.Detail = new QPushButton("...", this);
    x.Detail->setObjectName(c == 0 ? "BitBtnDetailPrecedent" : "BitBtnDetailEnCours");
    x.Detail->setAutoDefault(false);
    grille->addWidget(x.Detail, 10, 1 + 2 * c);
    x.ResteAPayer = label("LabelMonnaieResteAPayeFor" + cote, 11, 1);
    connect(x.MontantDu, &QLineEdit::editingFinished, this, [this, c] {
      ExecuterPEC([&] {
        EnregistrerMontantPEC("PEC_MT_DU_N", Colonnes[c].Suffixe, SaisiePEC(*Colonnes[c].MontantDu));
        RecalculerTout();
      });
    });
    connect(x.DejaPaye, &QLineEdit::editingFinished, this, [this, c] {
      ExecuterPEC([&] {
        EnregistrerDejaPaye(c);
        RecalculerTout();
      });
    });
    connect(x.Detail, &QPushButton::clicked, this, [this] { ExecuterPEC([this] { DetailDejaPaye(); }); });
  }
  principal->addLayout(grille);
  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametre->setObjectName("BitBtnParametre");
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    ExecuterPEC([this] {
      {
        TFormPECP_Parametrage p(this);
        p.ShowModal();
      }
      RecalculerTout();
    });
  });
  BitBtnEdition = new QPushButton("&Edition...", this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] {
    ExecuterPEC([this] {
      TFormEditionPartEmpEffConstruction e(this);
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
  connect(Creation, &QAction::triggered, this, [this] { ExecuterPEC([this] { Ecrire(true); }); });
  connect(Rapprochement, &QAction::triggered, this, [this] { ExecuterPEC([this] { Ecrire(false); }); });
  BitBtnVisuEcr = new QPushButton(QString::fromUtf8("&Visu. écr."), this);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  connect(BitBtnVisuEcr, &QPushButton::clicked, this,
          [] { ExecuterPEC([] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcrPEC, true)); }); });
  BitBtnSuppEcr = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  BitBtnSuppEcr->setObjectName("BitBtnSuppEcr");
  connect(BitBtnSuppEcr, &QPushButton::clicked, this, [this] {
    ExecuterPEC([this] {
      if (!SupprimerGenerationAssistant(coEffortConstruction)) return;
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
  setFixedSize(743, 392);
  GestionClavier = new TGestionClavier(this);
  GestionClavier->Entree = true;
  ApresCreation();
}

void TFormPECP_PartEmpEffortConst::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  PreparerFeuille();
  ExecuterModal(*this);
}

void TFormPECP_PartEmpEffortConst::PreparerFeuille() {
  setWindowTitle(QString::fromStdString("Participation des employeurs à l'effort de construction au " + DateToStr(DateRevision())));
  PreparerTauxPEC();
  // The charge-account work: the analysis rebuilt from the roots.
  SousAttenteTaxes("Attente", [this] {
    FRacines = StringReplace(KELMemo::Formater(LireValeurDossierTexte("PEC_PARAM", "PEC_RAC_CHG")), "\r\n", ";", rfReplaceAll);
    MAJEntrerTable(ReferenceEcrPEC, FRacines);
  });
  FEtat = ColonnesDossierPEC();
  const TColonnesAnaCptCharge dates = RenvoitDatesColonnes(ReferenceEcrPEC);
  const bool apres = FEtat.ApresFinExercice;
  LabelTaxePrecedent->setText(QString::fromStdString(apres ? dates.TitreN : dates.TitreN_1));
  LabelTaxeEnCours->setText(QString::fromStdString(apres ? dates.TitreNp1 : dates.TitreN));
  Colonnes[0].Date = apres ? dates.DateN : dates.DateN_1;
  Colonnes[1].Date = apres ? dates.DateNp1 : dates.DateN;
  Colonnes[0].Suffixe = FEtat.SufPrecedent;
  Colonnes[1].Suffixe = FEtat.SufEnCours;
  for (TColonne& x : Colonnes) {
    const TColonnePEC stocke = LireColonnePEC(x.Suffixe);
    for (int p = 0; p < 2; ++p) AfficherSaisiePEC(*x.Base[p], p == 0 ? stocke.Base19 : stocke.Base89);
    AfficherSaisiePEC(*x.MontantDu, stocke.MontantDuSaisi);
    x.DejaPaye->SetMontant(stocke.DejaPaye.value_or(MontantVide));
  }
  TColonne& e = Colonnes[1];
  std::vector<QWidget*> courant = {e.TotalMontantDu, e.MontantDu, e.Detail, e.DejaPaye, e.ResteAPayer};
  for (int p = 0; p < 2; ++p)
    for (QWidget* w : std::initializer_list<QWidget*>{e.Base[p], e.TauxAbattement[p], e.DeductionAbattement[p], e.BaseAbattue[p], e.Taux[p],
                                                      e.MontantDuPart[p]})
      courant.push_back(w);
  for (QWidget* w : courant) w->setEnabled(FEtat.EnCoursOuvert);
  // The previous column closed: a first exercise the analysis does not show, before the exercise end.
  const TColonnesAnaCptCharge colonnes = RenvoitDatesColonnes(ReferenceEcrPEC);
  const bool precedentOuvert = !(DebutExerciceNMoins(1) == 0 && !colonnes.AffColN_1 && !apres);
  TColonne& p = Colonnes[0];
  if (!precedentOuvert) LabelTaxePrecedent->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{p.Base[0], p.Base[1], p.Detail, p.MontantDu}) w->setEnabled(precedentOuvert);
  for (int c = 0; c < 2; ++c) EnregistrerDejaPaye(c);
  MAJBoutonsEcriture();
  RecalculerTout();
}

void TFormPECP_PartEmpEffortConst::RecalculerTout() {
  for (TColonne& x : Colonnes) {
    x.Stocke = LireColonnePEC(x.Suffixe);
    x.Resultat = CalculerColonnePEC(x.Stocke);
    const Currency taux[2] = {x.Stocke.Taux19, x.Stocke.Taux89};
    const Currency deduction[2] = {x.Resultat.Deduction19, x.Resultat.Deduction89};
    const Currency base[2] = {x.Resultat.BaseAbattue19, x.Resultat.BaseAbattue89};
    const Currency du[2] = {x.Resultat.MontantDu19, x.Resultat.MontantDu89};
    for (int p = 0; p < 2; ++p) {
      x.TauxAbattement[p]->setText(MontantPEC(x.Resultat.TauxAbattement));
      x.DeductionAbattement[p]->setText(MontantPEC(deduction[p]));
      x.BaseAbattue[p]->setText(MontantPEC(base[p]));
      x.Taux[p]->setText(MontantPEC(taux[p]));
      x.MontantDuPart[p]->setText(MontantPEC(du[p]));
    }
    x.TotalMontantDu->setText(MontantPEC(x.Resultat.TotalMontantDu));
    x.ResteAPayer->setText(QString::number(x.Resultat.ResteAPayer));
  }
  FModeModif = true;
}

void TFormPECP_PartEmpEffortConst::EnregistrerDejaPaye(int Colonne) {
  TColonne& x = Colonnes[Colonne];
  const Currency coche = CalculerTotalTmpORI(ReferenceEcrPEC, "TMP_N" + x.Suffixe, "", FRacines);
  const TMontantPEC saisi = SaisieDejaPayePEC(*x.DejaPaye);
  EnregistrerDejaPayePEC(x.Suffixe, saisi);
  Jaune(*x.DejaPaye, saisi.value_or(Currency()) != coche);
}

void TFormPECP_PartEmpEffortConst::DetailDejaPaye() {
  {
    TFormORI_AnaCptCharge f(this);
    f.RefORI = ReferenceEcrPEC;
    f.MAJEntrerTable(ReferenceEcrPEC, FRacines);
    f.ShowModal();
  }
  for (int c = 0; c < 2; ++c) {
    TColonne& x = Colonnes[c];
    const Currency coche = CalculerTotalTmpORI(ReferenceEcrPEC, "TMP_N" + x.Suffixe, "", FRacines);
    if (LireColonnePEC(x.Suffixe).DejaPaye.value_or(Currency()) == coche) continue;
    if (KelMessageDlg::Afficher(Format("Le montant coché au %s est différent du montant saisi, voulez-vous le mettre à jour ?", x.Date),
                                mtConfirmation, mbYesNo) == mrYes) {
      x.DejaPaye->SetMontant(coche);
      EnregistrerDejaPaye(c);
    } else {
      Jaune(*x.DejaPaye, true);
    }
  }
  RecalculerTout();
}

void TFormPECP_PartEmpEffortConst::MAJBoutonsEcriture() {
  const bool existe = ChercherEcritureParReference(ReferenceEcrPEC, true) != -1;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSuppEcr->setEnabled(existe);
}

void TFormPECP_PartEmpEffortConst::Ecrire(bool Creer) {
  // The entry work runs inside the wait window.
  SousAttenteTaxes("AttenteEcriture", [this, Creer] { EcrireSousAttente(Creer); });
  MAJBoutonsEcriture();
}

void TFormPECP_PartEmpEffortConst::EcrireSousAttente(bool Creer) {
  RecalculerTout();
  TColonneEcriturePEC colonnes[2];
  for (int c = 0; c < 2; ++c) {
    const TColonne& x = Colonnes[c];
    colonnes[c] = {x.Resultat.ResteAPayer, x.Resultat.MontantDu89, x.Stocke.DejaPaye, x.Stocke.ModeLiberatoire,
                   c == 0 ? FEtat.AnneePrecedent : FEtat.AnneeEnCours, x.ResteAPayer->isEnabled()};
  }
  if (DateRevision() == 0) {
    KelMessageDlg::Afficher("La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !", mtWarning, mbOKSeul);
  } else if (JournalRevision().empty()) {
    KelMessageDlg::Afficher("Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !", mtWarning, mbOKSeul);
  } else if (colonnes[0].ResteAPayer == 0 && colonnes[1].ResteAPayer == 0) {
    KelMessageDlg::Afficher("Aucune écriture à générer !", mtWarning, mbOKSeul);
  } else {
    TGenererEcritureAssistant gen;
    PreparerEcriturePEC(gen, LireComptesPEC(), FEtat, colonnes[0], colonnes[1]);
    if (Creer)
      gen.Previsualiser();
    else
      gen.Rapprocher(0, coEffortConstruction);
  }
  MAJBoutonsEcriture();
  RecalculerTout();
}

void TFormPECP_PartEmpEffortConst::closeEvent(QCloseEvent* Event) {
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) {
      Event->ignore();
      return;
    }
    if (r == mrYes) ExecuterPEC([this] { Ecrire(true); });
    FModeModif = false;
  }
  TFicheBDD::closeEvent(Event);
}

}  // namespace kel
