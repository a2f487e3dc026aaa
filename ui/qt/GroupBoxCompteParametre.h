// One default account of a dossier's settings, laid out the same in every settings window that has them:
// "Racine par défaut :" (the firm's value), "Compte à utiliser :" with its "..." chooser, and the account's label
// read from the dossier's chart. What the account is, where it is stored and how it is chosen belong to the
// setting given (IReglageCompte). Qt 6 Widgets, main thread.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

namespace kel {

class IReglageCompte {
public:
  virtual ~IReglageCompte() = default;
  virtual void Charger() = 0;
  // The firm's default and the dossier's account, as loaded or last set.
  virtual std::string Defaut() const = 0;
  virtual std::string Compte() const = 0;
  // Writes Compte when it differs from the one loaded; true when written.
  virtual bool Enregistrer(const std::string& Compte) = 0;
  virtual void RetablirDefaut() = 0;
  // The "..." chooser, positioned on Compte: true with the chosen account in Compte.
  virtual bool Choisir(std::string& Compte) = 0;
};

// The setting over a record of the business layer that has Colonne, Defaut and Compte with Charger(),
// Enregistrer() and RetablirDefaut(); the chooser, which differs from one window to the next, is given.
template <class TCompte>
class TReglageCompte : public IReglageCompte {
public:
  using TChoix = std::function<bool(const TCompte& Reglage, std::string& Compte)>;
  TReglageCompte(const std::string& Colonne, TChoix Choix) : FChoix(std::move(Choix)) { FCompte.Colonne = Colonne; }
  void Charger() override { FCompte.Charger(); }
  std::string Defaut() const override { return FCompte.Defaut; }
  std::string Compte() const override { return FCompte.Compte; }
  bool Enregistrer(const std::string& Compte) override {
    FCompte.Compte = Compte;
    return FCompte.Enregistrer();
  }
  void RetablirDefaut() override { FCompte.RetablirDefaut(); }
  bool Choisir(std::string& Compte) override { return FChoix(FCompte, Compte); }

private:
  TCompte FCompte;
  TChoix FChoix;
};

class TGroupBoxCompteParametre : public QGroupBox {
  Q_OBJECT
public:
  // How the "..." action runs: each window family shows its errors its own way.
  using TExecution = std::function<void(const std::function<void()>& Action)>;
  // Object name "GroupBox" + Nom.
  TGroupBoxCompteParametre(const std::string& Titre, const std::string& Nom, std::unique_ptr<IReglageCompte> Reglage,
                           TExecution Execution, QWidget* Parent = nullptr);
  ~TGroupBoxCompteParametre() override;
  void Charger();
  bool Enregistrer();
  void RetablirCptDefaut();
  void Choisir();

  QLabel* LabelDefaut;
  QLineEdit* EditCompte;
  QPushButton* BoutonChoix;
  QLabel* LabelLibelle;

protected:
  // The label of the account in the edit.
  void AfficherLibelle();

private:
  std::unique_ptr<IReglageCompte> FReglage;
  TExecution FExecution;
};

}  // namespace kel
