// The dossier password dialog (see F_SaisieMDPDossier.h).
#include "dossier/admin/qt/F_SaisieMDPDossier.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "dossier/admin/MotDePasseDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {
// The entries are masked with "*", not the style's bullet.
class TStyleEtoile : public QProxyStyle {
public:
  // Only the mask character is replaced; other hints go on to the proxied style, so the edit
  // otherwise keeps the application's look.
  int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget, QStyleHintReturn* Retour) const override {
    if (Hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(Hint, Option, Widget, Retour);
  }
};
}  // namespace

TFormSaisieMDPDossier::TFormSaisieMDPDossier(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieMDPDossier");
  setWindowTitle(QString::fromUtf8("Définir le mot de passe du dossier"));
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel(QString::fromUtf8("Cette fonction va permettre de verrouiller le dossier avec un mot de passe."), this));
  auto* f = new QFormLayout;
  const auto edit = [&](const char* Libelle) {
    auto* e = new QLineEdit(this);
    e->setEchoMode(QLineEdit::Password);
    auto* style = new TStyleEtoile;
    // setStyle does not take ownership, so the edit is made the parent and deletes the style with
    // itself.
    style->setParent(e);
    e->setStyle(style);
    e->setMaxLength(static_cast<int>(TRegleMotDePasseDossier::LongueurMax));
    // The pattern has to match the whole text, so typing or pasting a ¤ is refused, while an empty
    // edit remains acceptable.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromUtf8("[^¤]*")), e));
    // Letters become capitals as they are typed.
    connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
      // setText moves the cursor to the end, hence the saved position: typing b between A and C
      // gives "AbC" with the cursor at 2, then "ABC" with the cursor put back at 2. setText does
      // not emit textEdited, so the handler does not call itself. Only a to z are converted; an é
      // stays as typed.
      QString m = t;
      for (QChar& c : m)
        if (c >= 'a' && c <= 'z') c = c.toUpper();
      if (m != t) {
        const int curseur = e->cursorPosition();
        e->setText(m);
        e->setCursorPosition(curseur);
      }
    });
    f->addRow(QString::fromUtf8(Libelle), e);
    return e;
  };
  EditAncien = edit("Saisir l'ancien mot de passe :");
  EditNouveau = edit("Saisir le nouveau mot de passe :");
  EditConfirmation = edit("Confirmer le nouveau mot de passe :");
  principal->addLayout(f);
  BtnValider = new QPushButton("&Valider", this);
  BtnValider->setDefault(true);
  BtnAnnuler = new QPushButton("A&nnuler", this);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnValider);
  boutons->addWidget(BtnAnnuler);
  principal->addLayout(boutons);
  connect(BtnValider, &QPushButton::clicked, this, [this] {
    try {
      Valider();
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ApresCreation();
}

void TFormSaisieMDPDossier::Preparer() {
  // Clearing the result too keeps a cancelled second showing from returning the password of the
  // first. As an empty value is also a valid answer after OK, only the modal result tells the two
  // apart.
  FNouveauMDP.clear();
  for (QLineEdit* e : {EditAncien, EditNouveau, EditConfirmation}) e->clear();
  EditAncien->setFocus();
}

void TFormSaisieMDPDossier::Afficher() {
  show();
  Preparer();
}

int TFormSaisieMDPDossier::ShowModal() {
  // Preparation comes before exec, which returns only once the dialog has closed.
  Preparer();
  return exec();
}

void TFormSaisieMDPDossier::Valider() {
  // Surrounding blanks are dropped before any check: " ABC " is handled as "ABC", and a new
  // password of blanks alone counts as empty.
  const std::string ancien = Trim(EditAncien->text().toStdString()), nouveau = Trim(EditNouveau->text().toStdString()),
                    confirmation = Trim(EditConfirmation->text().toStdString());
  // Each refusal leaves the window open with the typed texts intact and FNouveauMDP unchanged.
  const auto refuser = [this] { EditAncien->setFocus(); };
  // DosCode must be set by the caller before validation: it is used for this check and named in
  // the last question.
  if (const auto refus = TRegleMotDePasseDossier::ControlerSaisie(CodeCabinetEnCours(), DosCode, ancien, nouveau, confirmation)) {
    KelMessageDlg::Afficher(*refus, mtWarning, mbOKSeul);
    return refuser();
  }
  // The question is put only for an empty new password, so that case takes two Yes answers, this
  // one and the next.
  if (nouveau.empty() && KelMessageDlg::Afficher("Vous n'avez saisi aucun mot de passe ! \r\nEtes-vous sûr de vouloir continuer ?",
                                                 mtConfirmation, mbYesNo) != mrYes)
    return refuser();
  if (KelMessageDlg::Afficher(Format("Votre saisie va être appliquée sur le dossier \"%s\", êtes-vous sûr de vouloir continuer ?",
                                     DosCode.c_str()),
                              mtConfirmation, mbYesNo) != mrYes)
    return refuser();
  // Stored before done, so the caller finds the value as soon as the modal loop ends. Nothing is
  // written to the dossier here; applying the password is left to the caller.
  FNouveauMDP = nouveau;
  done(mrOk);
}

}  // namespace kel
