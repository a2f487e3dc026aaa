// The VAT return window (see F_ChoixDateCerfaTVA.h).
#include "ui/qt/tva/F_ChoixDateCerfaTVA.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/tva/F_AvertGenTVA.h"
#include "ui/qt/tva/F_EditionEtatControleTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/GenerationDeclarationTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {

namespace {

// Runs the window that picks the month of a VAT return and drives its generation. Each showing
// passes through Preparer, which resets the boxes from the dossier and from TypeAssujetti and
// DeclGroupe, so the caller must set those two before showing the window. The OK click checks the
// period, fills the context of a local TGenerationDeclarationTVA, prepares it, shows its errors
// and the control statement, and ends with Terminer; each step relies on what the one before left.
// MoisEnCours, AnneeEnCours and CtCodeEnCours carry the period and the return's code back to the
// caller.
void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

// True when the statement yields at least one row; the query is a temporary, released at the end
// of the expression.
bool ExisteRequete(const std::string& Sql) { return !KELBdd::CreerRequete("DB_D_COMPTA", Sql)->Eof(); }

// The digits of the date box; 0 when they are not a number.
int32_t Entier(const QString& Texte) {
  int32_t v = 0;
  return TryStrToInt(Texte.trimmed().toStdString(), v) ? v : 0;
}

}  // namespace

TFormChoixDateCerfaTVA::TFormChoixDateCerfaTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormChoixDateCerfaTVA");
  setWindowTitle(QString::fromUtf8("Génération d'une déclaration"));
  auto* labelDate = new QLabel("Date", this);
  MaskEditDate = new QLineEdit(this);
  MaskEditDate->setObjectName("MaskEditDate");
  // The mask fixes the positions the readers rely on: month at 0 and 1, slash at 2, year from 3.
  MaskEditDate->setInputMask("99/9999;_");
  LabelCerfa = new QLabel(this);
  LabelCerfa->setObjectName("LabelCerfa");
  auto Case = [this](const char* Nom, const char* Texte) {
    auto* c = new QCheckBox(QString::fromUtf8(Texte), this);
    c->setObjectName(Nom);
    return c;
  };
  CheckBoxEditerEtatControle =
      Case("CheckBoxEditerEtatControle", "Editer l'état de contrôle (uniquement sur une nouvelle génération)");
  CheckBoxDetailEcr = Case("CheckBoxDetailEcr", "Détail des écritures");
  CheckBoxAnnexe3310 = Case("CheckBoxAnnexe3310", "Générer 3310-A");
  CheckBoxGenerationDeclaNeant = Case("CheckBoxGenerationDeclaNeant", "Génération d'une déclaration à néant");
  CheckBoxControlerTVA = Case("CheckBoxControlerTVA", "Contrôler la TVA avant génération");
  CheckBoxGenAcompteCP = Case("CheckBoxGenAcompteCP", "Génération de l'acompte congés payés");
  ContexteInfoAcompte = new QLabel(this);
  ContexteInfoAcompte->setObjectName("ContexteInfoAcompte");
  ContexteInfoAcompte->setText("?");
  ContexteInfoAcompte->setToolTip(QString::fromUtf8(
      "La possibilité de générer une déclaration de TVA pour acompte période de congés payés\n"
      "est ouverte sur les périodes mensuelles des mois de juin et juillet.\n"
      "La régularisation de l'acompte se fera le mois suivant, soit le mois de juillet soit le mois d'août."));
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = new QPushButton("&Annuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAnnuler->setAutoDefault(false);

  // The month typed decides whether the holiday-pay instalment can be ticked, so each change of
  // text evaluates it again.
  connect(MaskEditDate, &QLineEdit::textChanged, this, [this] { MajAcompteCP(); });
  // This box and the instalment box exclude each other. Ticking this one unticks the other, whose
  // own handler then enables this one, and MajAcompteCP finally greys the instalment. The exchange
  // ends there because setChecked emits nothing when the state does not change.
  connect(CheckBoxGenerationDeclaNeant, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxGenAcompteCP->setChecked(false);
    MajAcompteCP();
  });
  connect(CheckBoxGenAcompteCP, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) CheckBoxGenerationDeclaNeant->setChecked(false);
    CheckBoxGenerationDeclaNeant->setEnabled(!Coche);
  });
  // The entry detail belongs to the control statement, so it is cleared and greyed as soon as the
  // statement is not wanted.
  connect(CheckBoxEditerEtatControle, &QCheckBox::toggled, this, [this](bool Coche) {
    if (!Coche) CheckBoxDetailEcr->setChecked(false);
    CheckBoxDetailEcr->setEnabled(Coche);
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* date = new QHBoxLayout;
  date->addWidget(labelDate);
  date->addWidget(MaskEditDate);
  date->addWidget(LabelCerfa, 1);
  auto* acompte = new QHBoxLayout;
  acompte->addWidget(CheckBoxGenAcompteCP);
  acompte->addWidget(ContexteInfoAcompte);
  acompte->addStretch();
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(date);
  for (QCheckBox* c : {CheckBoxEditerEtatControle, CheckBoxDetailEcr, CheckBoxAnnexe3310, CheckBoxGenerationDeclaNeant,
                       CheckBoxControlerTVA})
    principal->addWidget(c);
  principal->addLayout(acompte);
  principal->addLayout(boutons);
  // The VAT control by account and the annex are not offered by this window.
  CheckBoxControlerTVA->hide();
  CheckBoxAnnexe3310->hide();
  ApresCreation();
}

// Forces generation mode, so that a return already stored for the month raises the question in
// BitBtnOKClick.
bool TFormChoixDateCerfaTVA::GenererCerfa() {
  ModeOuvertureTVA = TModeOuvertureTVA::moTVAGeneration;
  return ExecuterModal(*this) == mrOk;
}

void TFormChoixDateCerfaTVA::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Preparer();
  MaskEditDate->setFocus();
}

// Puts a reused window back to its starting state. The date is set before the instalment box is
// shown or hidden, hence the closing call to MajAcompteCP, which needs both.
void TFormChoixDateCerfaTVA::Preparer() {
  const bool annexe = TypeAssujetti == TTypeTVAAssujetti::tta3310A;
  const bool unique = TypeAssujetti == TTypeTVAAssujetti::ttaUnique;
  CheckBoxGenerationDeclaNeant->setChecked(false);
  CheckBoxGenerationDeclaNeant->setEnabled(true);
  CheckBoxGenerationDeclaNeant->setVisible(!annexe);
  CheckBoxControlerTVA->setChecked(false);

  const TTypeTVA type = TypeTVADossier();
  std::string nom;
  if (type == TTypeTVA::ttvaCA3) {
    nom = annexe ? "3310-A (Taxes assimilées)"
                 : TypeAssujetti == TTypeTVAAssujetti::ttaMembre ? "CA3 (3310-M-AU)" : "CA3";
  } else if (type == TTypeTVA::ttvaCA12) {
    nom = "CA12";
  } else if (type == TTypeTVA::ttvaCA12A) {
    nom = "CA12A";
  }
  const int32_t periodicite = PeriodiciteTVA();
  // Any periodicity other than 0 or 1 reads as yearly. A CA3 for ttaMembre with periodicity 0
  // gives "Génération CA3 (3310-M-AU) (Mensuelle)".
  nom += periodicite == 0 ? " (Mensuelle)" : periodicite == 1 ? " (Trimestrielle)" : " (Annuelle)";
  if (DeclGroupe) nom += " : Tête de Groupe";
  LabelCerfa->setText(QString::fromStdString("Génération " + nom));

  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DebutExercice(), ad, md, jd);
  DecodeDate(FinExercice(), af, mf, jf);
  MaskEditDate->setText(QString::fromStdString(
      ProchainePeriodeDeclaration(ad, md, jd, af, mf, jf, static_cast<int32_t>(TypeAssujetti), DeclGroupe)));

  // Group, annex and ttaUnique returns have no control statement here; the boxes are hidden yet
  // still ticked below, which is why the OK click tests their visibility too.
  const bool sansEtat = DeclGroupe || annexe || unique;
  CheckBoxEditerEtatControle->setVisible(!sansEtat);
  CheckBoxDetailEcr->setVisible(!sansEtat);
  CheckBoxEditerEtatControle->setChecked(true);
  // Set explicitly, since ticking a box that was already ticked fires no toggled signal to enable
  // the detail.
  CheckBoxDetailEcr->setEnabled(true);
  CheckBoxDetailEcr->setChecked(false);

  const bool acompte = AcompteCongesPayesPossible(type) || TypeAssujetti == TTypeTVAAssujetti::ttaMembre;
  CheckBoxGenAcompteCP->setChecked(false);
  CheckBoxGenAcompteCP->setVisible(acompte);
  ContexteInfoAcompte->setVisible(acompte);
  MajAcompteCP();
}

void TFormChoixDateCerfaTVA::MajAcompteCP() {
  // isHidden tells whether the box itself was hidden, whereas isVisible would also be false while
  // the window is not on screen.
  if (CheckBoxGenAcompteCP->isHidden()) return;
  const int32_t mois = Entier(MaskEditDate->text().left(2));
  CheckBoxGenAcompteCP->setEnabled(EstMoisAcompteCongesPayes(mois) && !CheckBoxGenerationDeclaNeant->isChecked());
}

void TFormChoixDateCerfaTVA::BitBtnOKClick() {
  const QString texte = MaskEditDate->text();
  // "06/2024" gives 6 and 2024; an empty part gives 0, which is no valid month and is refused
  // below.
  const int32_t mois = Entier(texte.mid(0, 2));
  const int32_t annee = Entier(texte.mid(3, 4));
  TDateTime premier = 0;
  // A date that encodes but falls before day zero of TDateTime is negative and is refused as well.
  if (!TryEncodeDate(annee, mois, 1, premier) || premier < 0) {
    Avertir("La date indiquée est incorrecte !");
    return;
  }
  // Narrowed after the date check, so both values are known to form a real date.
  MoisEnCours = static_cast<uint16_t>(mois);
  AnneeEnCours = static_cast<uint16_t>(annee);
  // A ttaUnique return needs at least one row in RAU_CERFA_TVA, otherwise the window stays open
  // with the warning.
  if (TypeAssujetti == TTypeTVAAssujetti::ttaUnique && !ExisteRequete("SELECT TOP 1 RCT_CODE FROM RAU_CERFA_TVA")) {
    Avertir("La génération de la déclaration assujetti unique nécessite au préalable de générer le formulaire du "
            "\"Périmètre AU\" !");
    return;
  }
  // 2011 is refused for a group return, 2012 is accepted.
  if (DeclGroupe && annee < 2012) {
    Avertir("Attention, les déclarations de groupe sont disponibles à partir de 2012 !");
    return;
  }

  TGenerationDeclarationTVA g;
  // A reference into g: filling c fills the context that g.Preparer works from, so it must be
  // complete before that call.
  TContexteDeclarationTVA& c = g.Contexte;
  c.Annee = annee;
  c.Mois = mois;
  c.TypeTVA = TypeTVADossier();
  c.Assujetti = TypeAssujetti;
  c.Groupe = DeclGroupe;
  c.Neant = CheckBoxGenerationDeclaNeant->isChecked();
  // A hidden box counts as not ticked.
  c.AcompteCP = CheckBoxGenAcompteCP->isVisible() && CheckBoxGenAcompteCP->isChecked();
  // A stored return of the month is regenerated or modified as the user answers.
  TReponseExistantTVA existant = TReponseExistantTVA::Modifier;
  if (ModeOuvertureTVA == TModeOuvertureTVA::moTVAGeneration) {
    // The annex and ttaUnique returns are searched under their own type; the other types are
    // searched under 0 and 1 together, so a return stored under either value is found.
    const std::string genres = TypeAssujetti == TTypeTVAAssujetti::tta3310A || TypeAssujetti == TTypeTVAAssujetti::ttaUnique
                                   ? Format("= %d", static_cast<int>(TypeAssujetti))
                                   : std::string("IN (0, 1)");
    // Instalment returns are left out by CT_ACOMPTE = FALSE, so one stored for the same month does
    // not raise the question.
    const bool stockee = ExisteRequete(
        Format("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ANNEE = %d AND CT_MOIS = %d AND CT_ACOMPTE = FALSE AND CT_GROUPE = "
               "%s AND CT_ASSUJETTI %s",
               annee, mois, BooleenSQLTVA(DeclGroupe), genres));
    // With nothing stored there is nothing to ask, and the return is generated directly.
    existant = stockee ? TFormAvertGenTVA::Demander(this) : TReponseExistantTVA::Regenerer;
  }
  std::string message;
  // On failure the window stays open; an empty message means it does so without a warning.
  if (!g.Preparer(existant, message)) {
    if (!message.empty()) Avertir(message);
    return;
  }
  CtCodeEnCours = g.CodeDeclaration();
  bool continuer = true;
  if (!c.Erreurs.empty()) {
    TFormErreursGen erreurs(this);
    for (const std::string& l : c.Erreurs) erreurs.Liste().Ajouter(l);
    erreurs.AfficherLignes();
    // Leaving the error list by anything but OK stops the process: no preview, and the window
    // stays open.
    continuer = ExecuterModal(erreurs) == mrOk;
  }
  // The preview needs a return that was really computed, not one merely reopened.
  if (continuer && g.Calculee() && CheckBoxEditerEtatControle->isVisible() && CheckBoxEditerEtatControle->isChecked()) {
    TFormEditionEtatControleTVA etat(this);
    etat.FDetail = CheckBoxDetailEcr->isVisible() && CheckBoxDetailEcr->isChecked();
    etat.AfficherPrevisualisation(mois, annee);
  }
  // Called in both cases, with the user's decision as argument; the window closes only when the
  // user went on.
  g.Terminer(continuer);
  if (continuer) done(mrOk);
}

}  // namespace kel
