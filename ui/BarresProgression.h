// The two- and three-bar progress components: nested progress (a pass over journals, inside it a pass over
// entries) shown in a modal window whose first activation runs the work.
//
// With a window factory registered (ui_qt registers the Qt windows) the window is created with the
// component and the writers forward each value to it at once; without one (the batch program, whose
// importer uses the two-bar window on its main road) the writers only store and the work runs inline.
// A failed work never reaches the caller of Executer: its message is handed once to the handler of
// unexpected exceptions (a plain Exception for two bars, an EDivers for three), then Executer returns.
// No Qt here. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kel {

class TBarresProgression;

// What a component needs of its window. Bars and labels are numbered from the top (0 = Haut).
class IFenetreBarresProgression {
public:
  virtual ~IFenetreBarresProgression() = default;
  virtual void AppliquerTitre(const std::string& Titre) = 0;
  virtual void AppliquerIntitule(int Barre, const std::string& Texte) = 0;
  virtual void AppliquerIndicateur(int Barre, const std::string& Texte) = 0;
  virtual void AppliquerMax(int Barre, int Valeur) = 0;
  virtual void AppliquerPosition(int Barre, int Valeur) = 0;
  virtual void AppliquerVisible(bool Visible) = 0;
  // Shows the window modally; it calls LancerTraitement at its first activation, then
  // SignalerErreur, then closes itself.
  virtual void ExecuterModal() = 0;
};

using TFabriqueFenetreBarres =
    std::function<std::unique_ptr<IFenetreBarresProgression>(TBarresProgression& Composant)>;

class TBarresProgression {
public:
  virtual ~TBarresProgression();
  TBarresProgression(const TBarresProgression&) = delete;
  TBarresProgression& operator=(const TBarresProgression&) = delete;

  int NombreBarres() const { return FNombre; }
  // The work; Sender is the component.
  std::function<void(TBarresProgression* Sender)> SurTraitement;

  void SetTitre(const std::string& Valeur);
  void SetVisible(bool Valeur);
  const std::string& Titre() const { return FTitre; }
  const std::string& Intitule(int Barre) const { return FBarres.at(Barre).Intitule; }
  const std::string& Indicateur(int Barre) const { return FBarres.at(Barre).Indicateur; }
  int Max(int Barre) const { return FBarres.at(Barre).Max; }
  int Position(int Barre) const { return FBarres.at(Barre).Position; }
  // The message of the exception that ended the last work; empty when none.
  const std::string& Erreur() const { return FErreur; }

  void Executer();

  // The work with the failure rule: an exception of the std::exception family is kept in Erreur, any other
  // object goes on. Called by the window (or by Executer without window).
  void LancerTraitement();
  // Hands the failure of the last work, once, to the handler of unexpected exceptions.
  void SignalerErreur();

  IFenetreBarresProgression* Fenetre() const { return FFenetre.get(); }
  static void DefinirFabrique(TFabriqueFenetreBarres Fabrique);

protected:
  TBarresProgression(int Nombre, bool ErreurEDivers);
  void SetIntitule(int Barre, const std::string& Valeur);
  void SetIndicateur(int Barre, const std::string& Valeur);
  void SetMax(int Barre, int Valeur);
  void SetPosition(int Barre, int Valeur);

private:
  struct TBarre {
    std::string Intitule, Indicateur;
    int Max = 0;
    int Position = 0;
  };
  int FNombre;
  bool FErreurEDivers;
  std::string FTitre;
  std::vector<TBarre> FBarres;
  std::string FErreur;
  bool FASignaler = false;  // a failure kept and not yet reported
  std::unique_ptr<IFenetreBarresProgression> FFenetre;
};

class TDoubleBarreProgression : public TBarresProgression {
public:
  TDoubleBarreProgression() : TBarresProgression(2, false) {}
  void SetIntituleHaut(const std::string& v) { SetIntitule(0, v); }
  void SetIntituleBas(const std::string& v) { SetIntitule(1, v); }
  void SetMaxBarreHaut(int v) { SetMax(0, v); }
  void SetPositionBarreHaut(int v) { SetPosition(0, v); }
  void SetMaxBarreBas(int v) { SetMax(1, v); }
  void SetPositionBarreBas(int v) { SetPosition(1, v); }
};

class TTripleBarreProgression : public TBarresProgression {
public:
  TTripleBarreProgression() : TBarresProgression(3, true) {}
  void SetIntituleHaut(const std::string& v) { SetIntitule(0, v); }
  void SetIntituleMilieu(const std::string& v) { SetIntitule(1, v); }
  void SetIntituleBas(const std::string& v) { SetIntitule(2, v); }
  void SetIntituleIndHaut(const std::string& v) { SetIndicateur(0, v); }
  void SetIntituleIndMilieu(const std::string& v) { SetIndicateur(1, v); }
  void SetIntituleIndBas(const std::string& v) { SetIndicateur(2, v); }
  void SetMaxBarreHaut(int v) { SetMax(0, v); }
  void SetPositionBarreHaut(int v) { SetPosition(0, v); }
  void SetMaxBarreMilieu(int v) { SetMax(1, v); }
  void SetPositionBarreMilieu(int v) { SetPosition(1, v); }
  void SetMaxBarreBas(int v) { SetMax(2, v); }
  void SetPositionBarreBas(int v) { SetPosition(2, v); }
};

}  // namespace kel
