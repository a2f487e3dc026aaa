// Back-ends of the message box, the desktop opener and the clipboard (see DialogueQt.h).
#include "ui/qt/DialogueQt.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFenetreErreurServeur.h"
#include "ui/qt/TFormAProposDetailsConnexions.h"
#include "ui/qt/TFormAttente.h"
#include "ui/qt/TFormBarresProgression.h"
#include "ui/qt/ThemeQt.h"
#include <QMessageBox>
#include <QPushButton>

namespace kel {

namespace {

// One row ties a dialog button, used as a bit number in the requested set, to its default caption,
// its Qt role and the modal result handed back. Rows are added to the box in table order, while
// Qt's layout for the platform places them by role.
struct TBoutonQt {
  TMsgDlgBtn Bouton;
  const char* Texte;
  QMessageBox::ButtonRole Role;
  int Resultat;
};

// Results of the class library: mrClose 8, mrHelp 9, mrAll 12, mrNoToAll 13, mrYesToAll 14.
const TBoutonQt BoutonsQt[] = {
    {mbYes, "&Oui", QMessageBox::YesRole, mrYes},
    {mbNo, "&Non", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Annuler", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "&Abandonner", QMessageBox::RejectRole, mrAbort},
    {mbRetry, "&Réessayer", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, "&Ignorer", QMessageBox::AcceptRole, mrIgnore},
    {mbAll, "&Tous", QMessageBox::AcceptRole, 12},
    {mbNoToAll, "N&on pour tout", QMessageBox::NoRole, 13},
    {mbYesToAll, "Oui pour &tout", QMessageBox::YesRole, 14},
    {mbHelp, "&Aide", QMessageBox::HelpRole, 9},
    {mbClose, "&Fermer", QMessageBox::RejectRole, 8},
};

}  // namespace

// Passes an empty caption list, so both entry points share one path and the table's own captions
// are used.
int TDialogueStandardQt::Executer(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons, int helpCtx) {
  return ExecuterAvecLegendes(message, type, boutons, helpCtx, {});
}

// Builds a QMessageBox from the button table, runs it, then turns the clicked button back into a
// modal result. The buttons are custom ones, for which the return value of exec() says nothing
// usable; hence the list of button and result pairs kept beside the box.
int TDialogueStandardQt::ExecuterAvecLegendes(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons, int,
                                              const std::vector<TLegendeBouton>& Legendes) {
  QMessageBox boite;
  boite.setObjectName("MessageDlg");
  boite.setText(QString::fromStdString(message));
  switch (type) {
    case mtWarning: boite.setIcon(QMessageBox::Warning); boite.setWindowTitle("Avertissement"); break;
    case mtError: boite.setIcon(QMessageBox::Critical); boite.setWindowTitle("Erreur"); break;
    case mtInformation: boite.setIcon(QMessageBox::Information); boite.setWindowTitle("Information"); break;
    case mtConfirmation: boite.setIcon(QMessageBox::Question); boite.setWindowTitle("Confirmation"); break;
    // Other types get no icon and an empty title.
    default: boite.setWindowTitle(QString()); break;
  }
  // With no button requested, Qt would add an OK of its own that is missing from the pairs below,
  // and clicking it would answer mrCancel. Falling back to mbOKSeul keeps the answer tied to the
  // table.
  if (boutons == 0) boutons = mbOKSeul;
  std::vector<std::pair<QAbstractButton*, int>> resultats;
  // The enumerator is a bit position, not a mask: a set with the bits of mbYes and mbNo adds those
  // two buttons and skips the other rows.
  for (const TBoutonQt& b : BoutonsQt)
    if (boutons & (1u << b.Bouton)) {
      // A caller's caption replaces the text alone; role and result still come from the table. If
      // the same button is listed twice, the first caption wins.
      const auto legende = std::find_if(Legendes.begin(), Legendes.end(),
                                        [&](const TLegendeBouton& l) { return l.Bouton == b.Bouton; });
      const bool propre = legende != Legendes.end();
      QPushButton* bouton = boite.addButton(propre ? QString::fromStdString(legende->Texte) : QString::fromUtf8(b.Texte), b.Role);
      // A width of 0 or less leaves the button its natural size. It is a minimum, so a longer
      // caption can still widen the button.
      if (propre && legende->Largeur > 0) bouton->setMinimumWidth(legende->Largeur);
      resultats.emplace_back(bouton, b.Resultat);
    }
  DonnerApparenceSysteme(&boite);
  boite.exec();
  // Buttons are matched by pointer, valid because the box that owns them is still in scope.
  // Clicking "Oui pour tout" returns 14. Qt can treat Escape as a click on a sole reject button,
  // so Escape in a Yes/No/Cancel box finds mrCancel through this loop.
  for (const auto& [bouton, resultat] : resultats)
    if (boite.clickedButton() == bouton) return resultat;
  return mrCancel;  // closed without a button
}

void TShellQt::Ouvrir(const std::string& Document) {
  QString texte = QString::fromStdString(Document);
  QUrl url(texte);
  bool web = url.isValid() && (url.scheme() == "http" || url.scheme() == "https");
  if (QDesktopServices::openUrl(web ? url : QUrl::fromLocalFile(texte))) return;
  // Nothing took it: said in the report and to the operator, who would otherwise wait for it.
  const std::string rapport = KELShell::TexteRapport(Document);
  // The report line is written before the message box, which blocks until the operator answers.
  KELLog::Signaler("Ouverture de \"" + rapport + "\" impossible : aucun programme ne l'a ouvert");
  KelMessageDlg::Afficher("Impossible d'ouvrir \"" + rapport + "\" : aucun programme associé ne l'a ouvert.", mtWarning,
                          mbOKSeul);
}

// No scheme test here: the text is taken as a path even if it looks like an address. Failure is
// silent, so the caller has to act on false.
bool TShellQt::OuvrirFichier(const std::string& Fichier) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(Fichier)));
}

void InstallerShellQt() { KELShell::Definir(std::make_shared<TShellQt>()); }

std::string TPressePapierQt::Texte() const { return QGuiApplication::clipboard()->text().toStdString(); }

void TPressePapierQt::DefinirTexte(const std::string& Texte) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(Texte));
}

// Returns the first "image/" format in the order the clipboard lists them, with its bytes
// undecoded. An empty result means that no such format is present.
TImagePressePapier TPressePapierQt::Image() const {
  // The clipboard owns this object and may invalidate it when its contents change, so the bytes
  // are copied out at once and the pointer is not kept.
  const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
  if (!donnees) return {};
  for (const QString& format : donnees->formats())
    if (format.startsWith("image/")) {
      const QByteArray octets = donnees->data(format);
      // The explicit size keeps image data that contains zero bytes whole.
      return {format.toStdString(), std::string(octets.constData(), static_cast<size_t>(octets.size()))};
    }
  return {};
}

void TPressePapierQt::DefinirImage(const TImagePressePapier& Image) {
  auto* donnees = new QMimeData();
  const QByteArray octets(Image.Donnees.data(), static_cast<qsizetype>(Image.Donnees.size()));
  donnees->setData(QString::fromStdString(Image.Format), octets);
  QImage image;
  // Bytes that Qt cannot decode are still offered under their own MIME type; just the decoded
  // picture is left out.
  if (image.loadFromData(octets)) donnees->setImageData(image);
  // The clipboard takes ownership of the object, so it must not be deleted here.
  QGuiApplication::clipboard()->setMimeData(donnees);
}

void InstallerPressePapierQt() { KELPressePapier::Definir(std::make_shared<TPressePapierQt>()); }

void InstallerDialogueQt() { KelMessageDlg::DefinirDialogue(std::make_shared<TDialogueStandardQt>()); }

// Each change of the active window goes to the commons' record of the session (the data module writes it
// only once its opening installed the tracking); a failure of that write is traced, never raised into Qt.
void InstallerSuiviFenetreActiveQt() {
  static bool installe = false;
  // A second connection would record each window change twice. The flag is set after the
  // application check, so a call made too early does not block a later one.
  if (installe || qApp == nullptr) return;
  installe = true;
  // With the application as context object, the connection ends when the application is destroyed.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow*) {
    QWidget* fenetre = QApplication::activeWindow();
    // There is no active widget window when the focus goes to another program. The data module is
    // reached only after DataModuleBDDCommunCree() answers true.
    if (fenetre == nullptr || !DataModuleBDDCommunCree()) return;
    try {
      DataModuleBDDCommun().SuivreFenetreActive(fenetre->windowTitle().toStdString(), fenetre->objectName().toStdString(),
                                                qobject_cast<TFormAttente*>(fenetre) != nullptr);
    } catch (const std::exception& e) {
      KELLog::Ecrire("SuivreFenetreActive", e.what());
    }
  });
}

// The dossier password box: the typed characters hidden, at most 255 of them.
void InstallerSaisieMotDePasseQt() {
  // Cancelling returns false and leaves MotDePasse untouched; an empty entry that is accepted
  // returns true, so callers must tell the two apart.
  DefinirSaisieMotDePasse([](const std::string& Titre, const std::string& Invite, std::string& MotDePasse) {
    QInputDialog boite(QApplication::activeWindow());
    boite.setObjectName("SaisieMotDePasse");
    boite.setWindowTitle(QString::fromStdString(Titre));
    boite.setLabelText(QString::fromStdString(Invite));
    boite.setInputMode(QInputDialog::TextInput);
    boite.setTextEchoMode(QLineEdit::Password);
    // QInputDialog gives no access to its line edit, so it is looked up as a child. The echo mode
    // call above has created it by then.
    if (auto* edit = boite.findChild<QLineEdit*>()) edit->setMaxLength(255);
    if (boite.exec() != QDialog::Accepted) return false;
    MotDePasse = boite.textValue().toStdString();
    return true;
  });
}

// Call it after the QApplication is built: without one, the active window tracking returns without
// connecting and stays off until called again.
void InstallerFenetresQt() {
  InstallerDialogueQt();
  InstallerExecuteurModalQt();
  InstallerFormAttenteQt();
  InstallerFenetresBarresQt();
  InstallerShellQt();
  InstallerPressePapierQt();
  InstallerThemeQt();
  InstallerFenetreErreurServeurQt();
  InstallerFenetreDetailsConnexionsQt();
  InstallerSuiviFenetreActiveQt();
  InstallerSaisieMotDePasseQt();
}

}  // namespace kel
