// The code/label list edit: the user types a code, or "*" and part of a label, and a list under the edit
// shows the matching entries; choosing one fills the edit and gives its code, label and object. The list is
// a child of the form's window, so a frame around the edit does not clip it. Its rules are
// ui/EditListe.h's. Main thread only.
#pragma once

#include <QPointer>
#include <QLineEdit>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

#include "ui/EditListe.h"

namespace kel {

class TEditListe : public QLineEdit {
  Q_OBJECT
public:
  // Raises "Le parent doit être un "TWinControl" !" without a parent widget.
  explicit TEditListe(QWidget* Owner);
  ~TEditListe() override;

  void SetListeCode(const std::vector<std::string>& Codes, const std::vector<void*>& Objets = {});
  void SetListeLibelle(const std::vector<std::string>& Libelles);
  const std::vector<std::string>& ListeCode() const { return FListes.Codes; }
  const std::vector<std::string>& ListeLibelle() const { return FListes.Libelles; }
  std::vector<std::string> ListeCodeLib() const { return FListes.ListeAffichage(); }

  std::string Texte() const { return text().toStdString(); }
  void SetTexte(const std::string& Valeur);
  const std::string& Code() const { return FCode; }
  void SetCode(const std::string& Valeur);
  const std::string& Libelle() const { return FLibelle; }
  void* Data() const { return FData; }

  bool RechercheParLib() const { return FRechercheParLib; }
  void SetRechercheParLib(bool Valeur) { FRechercheParLib = FListes.AfficherLibelle && Valeur; }
  int MaxCarCode() const { return FMaxCarCode; }
  void SetMaxCarCode(int Valeur);
  bool AfficherCode() const { return FListes.AfficherCode; }
  void SetAfficherCode(bool Valeur);
  bool AfficherLibelle() const { return FListes.AfficherLibelle; }
  void SetAfficherLibelle(bool Valeur);
  bool PreSelectionAuto = true;
  bool Filtrer = true;
  bool AutoriserMeta = false;
  bool PositionnementAutoListe = true;
  // A left click opens the list; off by default, and off where another form drives the edit.
  bool OuvrirListeSurClic = false;
  std::function<void(std::vector<std::string>& L1, std::vector<std::string>& L2)> SurOrdonnerListes;
  // The form's own handler of typed characters (run only when codes are not shown).
  std::function<void(char32_t& Key)> OnKeyPress;

  // Fills the lists; nothing here, descendants override it.
  virtual void Charger() {}
  virtual void AfficherListe();
  void FermerListe();
  int IndexListeComplete(int Index) const;
  bool ListBoxFocused() const { return FListBox->hasFocus(); }
  QListWidget* ListBox() const { return FListBox; }

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void Reordonner();
  void Choisir(int Index);
  void Placer();
  void ModeCode();
  void ModeLibelle(int Curseur);
  TListesCodeLibelle FListes;
  // The window may destroy the list before the edit (it is the window's child): the edit then finds it gone.
  QPointer<QListWidget> FListBox;
  std::vector<int> FIndexCode;
  bool FaireChange = true;
  bool FRechercheParLib = false;
  int FMaxCarCode = 0;
  int FLargeurMin = 0;
  std::string FCode, FLibelle;
  void* FData = nullptr;
};

}  // namespace kel
