// Per-user and machine settings, kept under the registry's key paths and value names in a settings file of
// our own, since Linux has no registry:
//   current user: $XDG_CONFIG_HOME/velta-romis/registre.ini (default ~/.config/velta-romis/registre.ini)
//   machine:      $KEL_REGISTRE_MACHINE, else /etc/velta-romis/registre.ini (read-only for the program)
// The file reads like an exported registry: one "[key path]" line per key, then one line per value,
// "Name"="text" for strings, "Name"=dword:0000002a for 32-bit integers and "Name"=hex:01,00,00,00 for binary
// data (a line ending with "\" goes on on the next). Key paths and value names are compared without regard
// to letter case, as the registry does. The program writes no binary value, but keeps those it finds, and
// any line of a key it cannot read, as they stand when it rewrites the file.
//
// Every write re-reads the file under an exclusive lock (a ".lock" file beside it), changes it and replaces
// it atomically (temporary file, fsync, rename), so two processes never lose each other's values and a
// crash never leaves half a file. A settings file that exists but cannot be read is never replaced: the
// write fails instead of losing the other keys.
//
// TRegistre loads every value of one key into a list of typed values (TValReg), lets the program read and
// change them by name with defaults, and writes them back together. One instance belongs to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/log/U_KELException.h"

namespace kel {

enum HKEY { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

struct TValeurRegistre {
  // Autre: a value of another kind (or whose value does not read), Texte holding what follows the "=",
  // written back as it stands.
  enum TType { Chaine, Entier, Binaire, Autre };
  std::string Nom;
  TType Type = Chaine;
  std::string Texte;
  int32_t Valeur = 0;
  std::vector<uint8_t> Octets{};  // Binaire
  // A line whose name does not read either: Texte is the whole line, kept as it stands; it names no value.
  bool LigneBrute = false;
};

// The settings file of one root key.
class TStockRegistre {
public:
  static std::string CheminFichier(HKEY racine);
  // The values of a key in file order; false when the key does not exist (nothing is created). Lisible, when
  // given, becomes false when the file exists but cannot be read (not a file, or refused): the key may exist.
  static bool LireCle(HKEY racine, const std::string& cle, std::vector<TValeurRegistre>& valeurs,
                      bool* Lisible = nullptr);
  // Creates the key when missing and sets each value given (added or replaced, other values kept).
  // Raises EInOutError with a French message when the file cannot be written.
  static void EcrireValeurs(HKEY racine, const std::string& cle, const std::vector<TValeurRegistre>& valeurs);
  // The names of the key's direct subkeys, in file order (a key holding only subkeys counts as existing).
  static std::vector<std::string> SousCles(HKEY racine, const std::string& cle);
  // Erases the key with its subkeys; false when there was none. Same write errors as EcrireValeurs.
  static bool SupprimerCle(HKEY racine, const std::string& cle);
  // Erases one value of the key; false when it was not there.
  static bool SupprimerValeur(HKEY racine, const std::string& cle, const std::string& nom);
};

class KELRegistre {
public:
  // The string value Entree of the key; empty when the key or the value does not exist or is not a string.
  static std::string Lire(HKEY cleGlobale, const std::string& cleLocale, const std::string& entree);
  // Writes the string value, creating the key when missing.
  static void Ecrire(HKEY cleGlobale, const std::string& cleLocale, const std::string& entree,
                     const std::string& valeur);
};

// Errors of TRegistre and of its values.
KEL_CLASSE_EXCEPTION(EGestionRegistre, Exception);

// One named value of a key, readable and settable as text, integer or Boolean whatever its own kind.
class TValReg {
public:
  explicit TValReg(std::string Nom) : FNom(std::move(Nom)) {}
  virtual ~TValReg() = default;

  // The registry value name.
  const std::string& Nom() const { return FNom; }
  std::string AsString() const { return GetAsString(); }
  int32_t AsInteger() const { return GetAsInteger(); }
  bool AsBoolean() const { return GetAsBoolean(); }

  virtual std::string GetAsString() const = 0;
  virtual void SetAsString(const std::string& Valeur) = 0;
  virtual int32_t GetAsInteger() const = 0;
  virtual void SetAsInteger(int32_t Valeur) = 0;
  virtual bool GetAsBoolean() const = 0;
  virtual void SetAsBoolean(bool Valeur) = 0;
  // Writes the value, with its own kind, into the key being written (the values of one open key).
  virtual void EcrireDansRegistre(std::vector<TValeurRegistre>& Cle) const = 0;

private:
  std::string FNom;
};

// A string value. As an integer: the text read as a decimal integer, else EGestionRegistre. As a Boolean:
// true for "TRUE" or "VRAI" in any case, or "1". Integers are stored as decimal text, Booleans as
// "TRUE"/"FALSE".
class TValRegString : public TValReg {
public:
  TValRegString(std::string Nom, std::string Valeur) : TValReg(std::move(Nom)), FValeur(std::move(Valeur)) {}
  std::string GetAsString() const override { return FValeur; }
  void SetAsString(const std::string& Valeur) override { FValeur = Valeur; }
  int32_t GetAsInteger() const override;
  void SetAsInteger(int32_t Valeur) override;
  bool GetAsBoolean() const override;
  void SetAsBoolean(bool Valeur) override;
  void EcrireDansRegistre(std::vector<TValeurRegistre>& Cle) const override;

private:
  std::string FValeur;
};

// A 32-bit integer value. A text that is not a decimal integer leaves it unchanged; a Boolean is 1 or 0;
// as a Boolean it is true when not 0.
class TValRegInteger : public TValReg {
public:
  TValRegInteger(std::string Nom, int32_t Valeur) : TValReg(std::move(Nom)), FValeur(Valeur) {}
  std::string GetAsString() const override;
  void SetAsString(const std::string& Valeur) override;
  int32_t GetAsInteger() const override { return FValeur; }
  void SetAsInteger(int32_t Valeur) override { FValeur = Valeur; }
  bool GetAsBoolean() const override { return FValeur != 0; }
  void SetAsBoolean(bool Valeur) override { FValeur = Valeur ? 1 : 0; }
  void EcrireDansRegistre(std::vector<TValeurRegistre>& Cle) const override;

private:
  int32_t FValeur;
};

// A Boolean value: "TRUE"/"FALSE" as text, 1/0 as integer, written as the 32-bit integer 1 or 0 (so it comes
// back from Charger as a TValRegInteger). A text sets it true when it is "TRUE" or "VRAI" in any case, or
// "1"; an integer when it is not 0. One read from binary data (Binaire) is written back as binary data, the
// four bytes of 1 or 0, so that a value the program did not write keeps its kind.
class TValRegBoolean : public TValReg {
public:
  TValRegBoolean(std::string Nom, bool Valeur, bool Binaire = false)
      : TValReg(std::move(Nom)), FValeur(Valeur), FBinaire(Binaire) {}
  std::string GetAsString() const override;
  void SetAsString(const std::string& Valeur) override;
  int32_t GetAsInteger() const override { return FValeur ? 1 : 0; }
  void SetAsInteger(int32_t Valeur) override { FValeur = Valeur != 0; }
  bool GetAsBoolean() const override { return FValeur; }
  void SetAsBoolean(bool Valeur) override { FValeur = Valeur; }
  void EcrireDansRegistre(std::vector<TValeurRegistre>& Cle) const override;

private:
  bool FValeur;
  bool FBinaire;
};

// The values of one key, loaded and written together.
class TRegistre {
public:
  // Root HKEY_CURRENT_USER, path "Software\VELTA-ROMIS", no value.
  TRegistre() = default;

  HKEY RootKey() const { return FRootKey; }
  void SetRootKey(HKEY Valeur) { FRootKey = Valeur; }
  const std::string& Chemin() const { return FChemin; }
  void SetChemin(const std::string& Valeur) { FChemin = Valeur; }
  // The declared or loaded values, in order.
  const std::vector<std::unique_ptr<TValReg>>& Valeurs() const { return FValeurs; }

  // Empties the list, opens the key (creating it when missing) and adds its values in file order: strings
  // as TValRegString, integers as TValRegInteger, binary data of four bytes (the size of a 32-bit integer,
  // the only binary data a Boolean read takes) as a TValRegBoolean, true unless all four are 0; other values
  // are left out (and kept in the file). EGestionRegistre "Imposible d'ouvrir le registre "%s" !" when the
  // key can be neither read nor created.
  void Charger();
  // The value named Nom (exact comparison); when there is none, a new value of the default's kind holding
  // the default is appended. The reference stays valid until the next Charger.
  TValReg& Champ(const std::string& Nom, const std::string& Defaut);
  TValReg& Champ(const std::string& Nom, const char* Defaut) { return Champ(Nom, std::string(Defaut)); }
  TValReg& Champ(const std::string& Nom, int32_t Defaut);
  TValReg& Champ(const std::string& Nom, bool Defaut);
  bool Existe(const std::string& Nom) const;
  // Writes every value of the list with its own kind, creating the key when missing (other values of the
  // key are kept); the file is on disk when the call returns. EGestionRegistre as Charger.
  void Enregistrer();

private:
  TValReg* Trouver(const std::string& Nom) const;
  [[noreturn]] void EchecOuverture() const;

  HKEY FRootKey = HKEY_CURRENT_USER;
  std::string FChemin = "Software\\VELTA-ROMIS";
  std::vector<std::unique_ptr<TValReg>> FValeurs;
};

}  // namespace kel
