// Two entry generations run before a return, each over a range of months and through the assistants'
// generator ("RTVA"):
// - the self-assessed VAT of the purchases and fixed assets booked on accounts flagged intra-community
//   (TEcrituresAutoliquidationTVA): the VAT of each line at its code's rate credited to the code's collected
//   account and debited to its deductible one (the other way for a credit note), a "765" discount of the entry
//   taken off its first line; entries "ORI_RTVA_ICmm_yyyy";
// - the split of the lines booked on accounts kept inclusive of tax (TEcrituresComptesTTC): each line reversed
//   on its TTC account and booked again, net of tax on the account's pre-tax reference account and the VAT on
//   the VAT account of that account's code; entries "ORI_RTVA_TTCmm_yyyy".
// Once the user has generated the entries, each source entry takes the reference of its generated entry
// preceded by ">" (MarquerEcrituresSourcesTVA): a TTC source leaves later runs, an intra-community source is
// selected again by a run over its months, whose generated entries then replace the earlier ones.
// Main thread; reads the open dossier, writes it only in MarquerEcrituresSourcesTVA.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TGenererEcritureAssistant;

// A source entry and the reference it takes once the generated entries are stored.
using TMarquagesEcrituresTVA = std::vector<std::pair<int32_t, std::string>>;
// Every mark in one write block of the dossier.
void MarquerEcrituresSourcesTVA(const TMarquagesEcrituresTVA& Marquages);

// A period typed as "mm/yyyy" (the month of its "01/" a valid date): month and year; false otherwise.
bool LireMoisAnneeTVA(const std::string& Texte, int32_t& Mois, int32_t& Annee);

// What both generations take and give: the months, the journal of the generated entries, the lines refused
// and the marks of the sources.
struct TPeriodeEcrituresTVA {
  int32_t MoisDebut = 0, AnneeDebut = 0, MoisFin = 0, AnneeFin = 0;
  std::string Journal;
  std::vector<std::string> Erreurs;
  TMarquagesEcrituresTVA Marquages;
};

class TEcrituresAutoliquidationTVA : public TPeriodeEcrituresTVA {
public:
  bool CentraliserMois = false;

  // The number of lines of the period to process.
  int32_t Selectionner();
  // Puts the entries of the lines selected into the generator (sub-title, edition date, centralisation and
  // function code included); the lines that cannot be booked are listed in Erreurs.
  void Preparer(TGenererEcritureAssistant& Generateur, TAttente* Attente = nullptr);

private:
  struct TLigne {
    std::string Compte, CompteTVACode, Piece, Libelle, Reference, TVACode;
    int32_t EcrCode = 0, Annee = 0, Mois = 0, Jour = 0;
    Currency Debit, Credit;
  };
  std::vector<TLigne> FLignes;
};

class TEcrituresComptesTTC : public TPeriodeEcrituresTVA {
public:
  bool Centraliser = false;
  bool JourEcriture = false;
  // The roots of the TTC accounts, one a line or ";"-separated.
  std::string Racines;

  // The refusal before any selection (journal, roots); empty when the run may go on.
  std::string Controler() const;
  // The number of lines of the period to process.
  int32_t Selectionner();
  // Puts the entries into the generator; lines whose accounts are missing or incomplete are listed in Erreurs
  // (each once) and add nothing. EGestion for a TTC account missing from the chart.
  void Preparer(TGenererEcritureAssistant& Generateur, TAttente* Attente = nullptr);

private:
  struct TLigne {
    std::string Compte, Piece, Libelle;
    int32_t EcrCode = 0, Annee = 0, Mois = 0, Jour = 0;
    Currency Debit, Credit;
  };
  std::vector<std::string> ListeRacines() const;
  void AjouterErreur(const std::string& Ligne);
  std::vector<TLigne> FLignes;
};

}  // namespace kel
