// Fuzz target of the generic interfaces' readers: arbitrary bytes converted as an entries file and as a
// balance file into IN files, the dossier's answers given by the target (exercise from 01/01/2024, euro, a
// piece journal "BQ", no known account). The first byte picks the layout: the till's separated cash book or
// a fixed-width one, sorted or not, with or without the breaks, a text qualifier, characters to ignore, the
// Windows code page, the history mode; the rest is the file. Line errors are the expected answer of bad
// lines. Anything escaping, a crash or a sanitizer report is a fault, and so is an IN record of another width
// than its layout's: 822 characters for an entry line, 69 for an archived balance.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/log/U_KELException.h"
#include "integration/fuzz/EspaceFuzz.h"
#include "integration/generique/U_ConversionBalanceGenerique.h"
#include "integration/generique/U_ConversionEcrituresGenerique.h"
#include "integration/generique/U_ConversionsGeneriques.h"
#include "integration/generique/tests/DispositionsGeneriquesTest.h"
#include "ui/TListeErreurs.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

std::string Chemin(const char* Nom) { return (fuzz::EspaceFuzz() / Nom).string(); }

// The records of an IN file must have their layout's width.
void VerifierIN(const std::string& Fichier) {
  std::error_code e;
  if (!fs::exists(Fichier, e)) return;
  TLecteurIN lecteur(Fichier);
  std::string ligne;
  while (lecteur.LireLigne(ligne)) {
    if (ligne.empty()) continue;
    const bool ecriture = ligne[0] == '2' || ligne[0] == 'H';
    if ((!ecriture || ligne.size() == 822) && (ligne[0] != '8' || ligne.size() == 69)) continue;
    std::fprintf(stderr, "Enregistrement de %zu caractères : %s\n", ligne.size(), ligne.c_str());
    __builtin_trap();
  }
}

// The layouts of the tests with more of their fields set: currency, section, quantity, rate, due date, customer
// auxiliary and payment mode in the separated one, a debit/credit code in the fixed one, the N-1 year, an N+1
// year by code and an auxiliary in the balance.
TEnregIntEcr EcrituresSeparees() {
  TEnregIntEcr e = test::DispositionEcrituresSeparee();
  e.IE_DEV_POS = 8;
  e.IE_SEC1_POS = 9;
  e.IE_QTE_POS = 10;
  e.IE_TAUX_POS = 11;
  e.IE_ANNEE_ECH_POS = 12;
  e.IE_FORMAT_DATE_ECH = "AAAAMMJJ";
  e.IE_AUX_CLI_POS = 13;
  e.IE_RGLT_POS = 14;
  return e;
}

TEnregIntEcr EcrituresFixes() {
  TEnregIntEcr e = test::DispositionEcrituresFixe();
  e.IE_DC_POS = 88;
  e.IE_DC_LG = 1;
  e.IE_DC_VAL = "D";
  return e;
}

TEnregIntBal BalanceSeparee() {
  TEnregIntBal b = test::DispositionBalanceSeparee();
  b.IB_CRE_NP1_POS = 0;
  b.IB_DC_NP1_POS = 8;
  b.IB_DC_NP1_VAL = "D";
  b.IB_AUX_CLI_POS = 9;
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TServicesGenerique s;
  s.DebutExercice = [] { return EncodeDate(2024, 1, 1); };
  s.MonnaieDossier = [] { return 'E'; };
  s.MonnaieExercice = [] { return 'E'; };
  s.EstJournalPiece = [](const std::string& j) { return j == "BQ"; };
  s.TypeJournal = [](const std::string& j) { return j == "BQ" ? std::string("P") : std::string(); };
  s.CompteExiste = [](const std::string&) { return false; };
  s.FichierTri = [] { return Chemin("D1Temp"); };
  DefinirServicesGenerique(s);
  DefinirTypesReglement("VIR;CHQ;;;;;PRE;LCR");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  if (Taille == 0) return 0;
  const uint8_t options = Donnees[0];
  const std::string source = fuzz::EcrireEntree("source.csv", Donnees + 1, Taille - 1);

  TEnregIntGen gen;
  const bool fixe = options & 1;
  gen.INT_TYPE_SEP = fixe ? "X" : "P";
  gen.INT_FORMAT_WIN = options & 2;
  gen.INT_CENT = options & 64;
  gen.INT_CPT_C_DEB = "411";
  gen.INT_CPT_C_FIN = "411ZZZ";
  gen.INT_CPT_F_DEB = "401";
  gen.INT_CPT_F_FIN = "401ZZZ";
  gen.INT_RADICAL = options & 128;
  TEnregIntEcr ecr = fixe ? EcrituresFixes() : EcrituresSeparees();
  ecr.IE_ENTETE = options & 4 ? 1 : 0;
  ecr.IE_TRI = options & 8;
  ecr.IE_RUPTURE_PIECE = options & 16;
  ecr.IE_RUPTURE_SOLD_ZERO = options & 32;
  if (options & 4) {
    ecr.IE_SEP_TXT = "\"";
    ecr.IE_CAR_IGNORE = "*";
  }
  TStringList messages;
  TListeErreurs erreurs;
  const std::string in = Chemin("1D1In");
  try {
    ConvertirEcrituresIN(in, source, gen, ecr, true, true, options & 2 ? 6 : -1, nullptr, options % 3, options & 8,
                         messages, &erreurs);
  } catch (const Exception&) {
  }
  VerifierIN(in);

  TEnregIntBal bal = BalanceSeparee();
  bal.IB_ENTETE = ecr.IE_ENTETE;
  bal.IB_SEP_TXT = ecr.IE_SEP_TXT;
  gen.INT_TYPE_SEP = "P";
  try {
    ConvertirBalanceIN(in, source, "AN", gen, bal, true, true, EncodeDate(2024, 12, 31), true, -1, nullptr, &erreurs);
  } catch (const Exception&) {
  }
  VerifierIN(in);
  try {
    ConvertirBalanceArchiveeIN(in, source, gen, bal, EncodeDate(2023, 12, 31), true, 6, nullptr, &erreurs);
  } catch (const Exception&) {
  }
  VerifierIN(in);
  return 0;
}
