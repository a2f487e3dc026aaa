// The rules of the fixed-asset year-end tool, without windows: the register as a tree (by structure or by
// fixed-asset account) with the remaining quantity of each asset, the search of a node by code or label, the
// figures of a type of asset, of an account (its ledger balance beside the register's totals) and of an asset,
// and the check for the entry the year-end transfer generated. Values reach SQL as parameters. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

enum TTypeTri { ttStructure, ttCompte };

// The node images, in the order of the window's image list.
enum TImageNoeudImmo {
  inImmobilisations = 0,
  inCreditsBails = 1,
  inLocations = 2,
  inQuestions = 3,
  inStructure = 4,
  inStructureSortie = 5,
  inComposant = 6,
  inComposantSorti = 7,
  inAucune = -1
};

// One node of the tree, in display order: its depth (0 for a group), caption, image and the text it carries
// (the asset number, a structure head's structure number; empty for group and account nodes).
struct TNoeudImmo {
  int Niveau = 0;
  std::string Libelle, Texte;
  int Image = inAucune;
};

struct TArbreImmo {
  std::vector<TNoeudImmo> Noeuds;
  // No group other than "Immobilisations".
  bool ImmobilisationsSeules = true;
  // The message of the building stopped on a faulty row (the nodes added before it stay); empty otherwise.
  std::string Erreur;
};

// The tree of every asset of the dossier in the order asked.
TArbreImmo ConstruireArbreImmo(TTypeTri Tri);

// The index of the node the search selects among the captions (in tree order): by code the part before the first
// "-", by label the part after it, trimmed and upper-cased, beginning with the text upper-cased. No match gives
// the first node (0; -1 without nodes); otherwise Compteur is brought into the range of the matches and that
// match is given.
int ChercherNoeudParCode(const std::vector<std::string>& Libelles, const std::string& Texte, int& Compteur);
int ChercherNoeudParLibelle(const std::vector<std::string>& Libelles, const std::string& Texte, int& Compteur);

// The cells of a row of the type figures (and of the account figures).
enum TInfoImmo {
  iiAmortDebut = 0,
  iiValeurEntree,
  iiDotExercice,
  iiDotAcquisitions,
  iiDotSorties,
  iiAmortFin,
  iiVNC,
  iiNombre,
  iiQteImmobilisee,
  iiQteSortie,
  iiQteRestante,
  iiNbInfos = 13
};
using TInfosImmo = std::array<Currency, iiNbInfos>;

// The type of a group node's caption: 0 "Immobilisations" (the assets in progress included), 1 "Crédits-Bails",
// 2 any other.
int TypeDeGroupe(const std::string& Groupe);
// The figures of a type; the allowances (and the values and depreciation) only with AvecDotations. A wait
// component given follows the assets computed ("Vérification immobilisation "%s"...", one step each).
TInfosImmo CalculerInfosType(int Type, bool AvecDotations, TAttente* Attente = nullptr);

struct TInfosCompte {
  bool Trouve = false;
  std::string Numero, Intitule, Notes;
  Currency Solde;
  TInfosImmo Infos{};
};
// The account's data and ledger balance, and the totals of the assets booked on it, restricted by the parent
// group's type of asset (Groupe: the group node's caption).
TInfosCompte CalculerInfosCompte(const std::string& Compte, const std::string& Groupe, TAttente* Attente = nullptr);

// The asset's notes written when they differ from the stored ones; false for an asset no longer there.
bool EnregistrerNotesImmo(const std::string& Numero, const std::string& Notes);

// The duration in years as whole years and months, each on two digits ("05", "06" for 5.5).
std::pair<std::string, std::string> DureeAnneesMois(double Duree);
// "Linéaire", "Dégressif", "Unité O." or "Non Amort.".
std::string LibelleModeEco(const std::string& Mode);

// An entry "ORI_IGEC_NORMALE" on the side of the exercise end the revision works on.
bool ExisteEcritureGeneree();
// The code of that entry (the one "&Visu. écr..." shows and "S&uppr. écr." deletes), -1 when none: an entry left
// with the same reference on the other side of the exercise end is not it.
int32_t EcritureTransfertGeneree();

}  // namespace kel
