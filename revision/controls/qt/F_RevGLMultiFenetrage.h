// The multi-window ledger: independent "Visualisation grand-livre" windows, each hosting the revision ledger
// frame of one account in its multi-window mode, numbered 1 to 50 (a closed window's number is free again), and
// the program-wide manager that opens them, hands them the asking window's view settings, refreshes them and
// forwards their change notices to the subscribers. The manager is what the ledger frame's multi-window button
// reaches (revision/ledger/qt/MultiFenetrageGL.h), installed at start-up. Main thread only.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELListes.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRevGLMultiFenetrage : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRevGLMultiFenetrage(QWidget* Parent = nullptr);
  ~TFormRevGLMultiFenetrage() override;

  TFrameOutilsRevGrandLivre* FrameOutilsGrandLivreMF() const { return FOutils; }
  const std::string& NumeroCompte() const { return FOutils->CptCode(); }
  int32_t Indice = 0;
  // The frame's display refreshed, its due dates too.
  void RafAffichage() { FOutils->RafraichirAffichage(true); }
  // Closing: the settings written when changed, then the window freed (later, from the event loop).
  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TFrameOutilsRevGrandLivre* FOutils;
  bool ValeurOuvertureArreterDateRev = false;
  bool ValeurOuvertureLettrage = false;
  bool FermetureEnCours = false;
};

class TRevGLMultiFenetrage : public IGestionnaireMultiFenetrageGL {
public:
  using TEvntRafraichir = std::function<void(TRevGLMultiFenetrage& Sender)>;

  ~TRevGLMultiFenetrage() override;

  // The settings given to the windows opened next (the asking window's own).
  TDateBalance DateBal = tdbCloture;
  int32_t IdxExNote = 0;
  bool CompFinExAnt = false;
  bool CochAvance = false;
  const TLstCptCreance* LstCptCreanceGL = nullptr;

  void DefinirParametres(const TParametresMultiFenetrageGL& Parametres) override;
  // The window of the account brought forward unless AutoriserDoublonCpt, else a new one on the first free
  // number; beyond 50 windows the warning and none. A window whose frame refuses the account is freed (the
  // frame's error reaches the caller) and its number stays free.
  void AfficherGLMultiFenetrage(const std::string& NumCompte, bool AutoriserDoublonCpt) override;
  // Every ledger window closed and freed.
  void LiberationModeGLMultiFenetrage() override;
  // A subscriber of the windows' change notices, known by its code; one entry per code.
  void AjouterEvntRafraichir(const std::string& Code, TEvntRafraichir Evnt);
  void RetirerEvntRafraichir(const std::string& Code);
  // The visible windows whose account (trimmed) is in the list / is letterable in the chart, refreshed.
  void RafraichirModeGL(const TStringList& ListeCompte);
  void RafraichirModeGLLettrables();
  // The windows alive, in the order they were opened.
  std::vector<TFormRevGLMultiFenetrage*> Fenetres() const;

private:
  void Notifier();
  std::vector<QPointer<TFormRevGLMultiFenetrage>> FFenetres;
  std::vector<std::pair<std::string, TEvntRafraichir>> ListEvntRafraichir;
};

// The program's manager (made on the first call).
TRevGLMultiFenetrage& RevGLMultiFenetrage();
// Installs it as the ledger frame's multi-window manager, and as the ledger record's multi-window branch
// (ui/qt/GrandLivreRevision.h): while the revision window ("FormBalance") shows, an account asked for from an
// entry form opens in an independent ledger window.
void InstallerMultiFenetrageGL();

}  // namespace kel
