// The window that shows an error of the client-component link: the base message beside the error icon, "&OK"
// and "&Détail". The detail (platformlink/composant/MessageKELQuibClientCom.h decides it) opens in a read-only text
// window of its own, modal; nothing is written to disk. Main thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormMessageKELQuibClientCom : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormMessageKELQuibClientCom(QWidget* Parent = nullptr);

  // Shows the window modally with the base message and the link's two error texts.
  void AfficherFeuille(const std::string& MessageBase, const std::string& MessageErreur,
                       const std::string& MessageErreurComplet);
  // The detail's window, modal, its text read-only.
  void AfficherDetail();

  const std::string& MsgErreur() const { return FMsgErreur; }

  QLabel* StaticTextMessage;
  QPushButton* XPBitBtnOK;
  QPushButton* XPBitBtnDetail;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::string FMsgErreur;
};

// Shows a link error in the window above (what the link's AfficherErreurAvance hands over in a program with
// windows).
void AfficherMessageKELQuibClientCom(const std::string& MessageBase, const std::string& MessageErreur,
                                     const std::string& MessageErreurComplet);
// Makes the window above what every link's AfficherErreurAvance shows (the windows' start-up).
void InstallerFenetreMessageKELQuibClientCom();

}  // namespace kel
