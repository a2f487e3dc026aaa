// Interchange-export mode of the direct generator: the held entry is appended to the interchange file as
// the records "1", one line record per line followed by its analytic records, and "3". The line record fills
// the line layout up to the lettering code (692 characters), the analytic record up to its third long
// section (516 characters).
#include <algorithm>
#include <string>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// The text left-aligned on Largeur characters: cut, or padded with blanks.
void AjouterZoneIN(std::string& Ligne, const std::string& Texte, size_t Largeur) {
  const size_t n = std::min(utf8::Longueur(Texte), Largeur);
  Ligne += utf8::Debut(Texte, n);
  Ligne.append(Largeur - n, ' ');
}

// Direction code and amount: d 0 debit, 1 credit, plus 2 for a negative amount written as its magnitude.
void AjouterMontantIN(std::string& Ligne, Currency Debit, Currency Credit) {
  int sens = 0;
  Currency montant = Debit;
  if (Debit == Currency()) {
    sens = 1;
    montant = Credit;
  }
  if (montant < Currency()) {
    sens += 2;
    montant = Currency() - montant;
  }
  Ligne += static_cast<char>('0' + sens);
  Ligne += KELCobol::Convertir(montant, 12);
}

std::string DateAAMMJJ(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Format("%.2d%.2d%.2d", a % 100, m, j);
}

// The last byte of an existing, non-empty file is not a line end: the next record would join that line.
bool FinSansSautDeLigne(const std::string& Chemin) {
  std::ifstream f(Chemin, std::ios::binary | std::ios::ate);
  if (!f.is_open() || f.tellg() <= 0) return false;
  f.seekg(-1, std::ios::end);
  char dernier = '\0';
  f.get(dernier);
  return dernier != '\n' && dernier != '\r';
}

}  // namespace

std::string TGenererEcriture::CompteIN(const std::string& CptCode) {
  return EstCompteTiers(CptCode) ? CptCode : "G" + CptCode;
}

void TGenererEcriture::EcrireLigneIN(const std::string& Ligne) {
  if (FEcrivainIN != nullptr) {
    FEcrivainIN->EcrireLigne(Ligne);
    return;
  }
  TEcrivainIN ecrivain(FichierIN, true);
  ecrivain.EcrireLigne(Ligne);
  ecrivain.Fermer();
}

void TGenererEcriture::EcrireEcritureIN() {
  // The file stays open for the whole entry: EcrireLigneIN writes through it meanwhile.
  struct TLienEcrivain {
    TEcrivainIN*& Lien;
    ~TLienEcrivain() { Lien = nullptr; }
  } lien{FEcrivainIN};
  EcrireFichierIN(FichierIN, FEcriture, LE, &FEcrivainIN);
}

void TGenererEcriture::EcrireFichierIN(const std::string& Fichier, const TEcriture& Ecriture,
                                       std::vector<TLigneEcriture>& Lignes, TEcrivainIN** Ouvert) {
  const std::string chemin = KELFichier::TrouverSansCasse(Fichier);
  const bool sautManquant = FinSansSautDeLigne(chemin);
  TEcrivainIN ecrivain(chemin, true);
  if (Ouvert != nullptr) *Ouvert = &ecrivain;
  const auto EcrireLigneIN = [&ecrivain](const std::string& Ligne) { ecrivain.EcrireLigne(Ligne); };

  // The journal's nature and the accounts' labels come from the dossier when it is there.
  bool dossier = false;
  char natureJournal = 'O';
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  const TKELTable* journaux = compta.TableJOURNAL();
  if (compta.DatabaseD_COMPTA().Connected() && journaux != nullptr && journaux->Active()) {
    const int32_t nature = NatureJournal(Ecriture.JNL_CODE);
    if (nature >= 0) {
      dossier = true;
      natureJournal = std::to_string(nature)[0];
    }
  }

  const std::string annee = Format("%.2d", Ecriture.ECR_ANNEE % 100);
  const std::string mois = Format("%.2d", static_cast<int>(Ecriture.ECR_MOIS));
  const std::string devise(1, Ecriture.ECR_MON == '\0' ? ' ' : Ecriture.ECR_MON);

  if (sautManquant) ecrivain.EcrireLigne("");
  EcrireLigneIN("1");
  for (TLigneEcriture& ligne : Lignes) {
    const std::string jour = Format("%.2d", static_cast<int>(ligne.LE_JOUR));
    std::string libelleCompte = dossier ? LibelleCompte(ligne.CPT_CODE, 0) : std::string();
    if (libelleCompte.empty()) {
      if (const size_t pv = ligne.CPT_CODE.find(';'); pv != std::string::npos) {
        libelleCompte = ligne.CPT_CODE.substr(pv + 1);
        ligne.CPT_CODE.erase(pv);
      }
    }

    std::string r;
    r.reserve(700);
    r += "200";
    r += annee + mois + jour;
    r.append(5, ' ');
    AjouterZoneIN(r, ligne.LE_LIB, 32);
    AjouterZoneIN(r, CompteIN(ligne.CPT_CODE), 13);
    AjouterMontantIN(r, ligne.LE_DEB_ORG, ligne.LE_CRE_ORG);
    std::string echeance = "000000";
    if (ligne.ListeEcheances && ligne.ListeEcheances->GetCount() > 0)
      echeance = DateAAMMJJ(ligne.ListeEcheances->LEcheances(0).ECH_DATE);
    r += echeance;
    AjouterZoneIN(r, ligne.LE_REGL == '\0' || ligne.LE_REGL == ' ' ? "00" : std::string(1, ligne.LE_REGL), 2);
    r += ' ';                                  // INT_LET
    r += '0';                                  // INT_ANO
    r.append(12, ' ');                         // INT_ANC
    AjouterZoneIN(r, libelleCompte, 30);       // INT_INT
    AjouterZoneIN(r, Ecriture.JNL_CODE, 4);   // INT_JAL
    r += natureJournal;                        // INT_TJL
    r.append(10 + 2 + 1 + 12, ' ');            // INT_EIC, INT_NLET, INT_TRANS, INT_DIV
    r += devise;                               // INT_DEVISE
    r.append(4 + 6, ' ');                      // INT_ANCIEN, INT_RAPDOR
    r += ligne.LE_LETP1 ? '*' : ' ';           // INT_LP1
    r.append(6, ' ');                          // INT_EICCCP
    AjouterZoneIN(r, ligne.LE_PIECE, 8);       // INT_PIE2
    r.append(5 + 5 + 5 + 64, ' ');             // INT_ANA1 to INT_LIBANA
    AjouterZoneIN(r, Ecriture.ECR_REF, 16);   // INT_REF
    AjouterZoneIN(r, ligne.TVA_CODE, 16);      // INT_TVA
    AjouterZoneIN(r, ligne.LE_CPT_TRF, 13);    // INT_CPT_TRF
    AjouterZoneIN(r, Ecriture.ECR_REF, 32);   // INT_REF32
    r.append(10 + 32, ' ');                    // INT_DAAID, INT_RESAZ
    r += Ecriture.ECR_EXT ? 'O' : 'N';        // INT_EXT
    r += KELCobol::Convertir(ligne.LE_QTE, 12);  // INT_QTE
    r += ' ';                                  // INT_QTU
    AjouterZoneIN(r, Ecriture.ECR_GED, 32);   // INT_ECR_GED
    AjouterZoneIN(r, ligne.LE_GED, 32);        // INT_LE_GED
    r.append(20 + 20 + 20 + 12, ' ');          // INT_LONG_ANA1 to INT_TAUX
    AjouterZoneIN(r, ligne.LE_PIECE, 16);      // INT_PIE3
    r.append(8 + 8 + 10 + 8 + 10 + 12, ' ');   // INT_DATE_TVA to INT_NUM_FEC
    AjouterZoneIN(r, ligne.LE_LIB, 50);        // INT_LIB2
    AjouterZoneIN(r, ligne.UN_CODE, 5);        // INT_UNI
    r.append(12 + 20, ' ');                    // INT_ANAQTE, INT_FACT
    AjouterZoneIN(r, ligne.LE_LET, 5);         // INT_LET_CODE
    EcrireLigneIN(r);

    if (!ligne.ListeAnalytique) continue;
    for (int32_t i = 0; i < ligne.ListeAnalytique->GetCount(); ++i) {
      const TAnalytique ana = ligne.ListeAnalytique->LAnalytique(i);
      std::string a;
      a.reserve(520);
      a += "200";
      a += annee + mois + jour;
      a.append(5 + 32, ' ');                   // INT_PIE, INT_LIB
      a += "X";
      a.append(12, ' ');                       // INT_CPT
      AjouterMontantIN(a, ana.ANA_DEB, ana.ANA_CRE);
      a += "000000";                           // INT_ECH
      a += "00";                               // INT_REG
      a += ' ';                                // INT_LET
      a += '0';                                // INT_ANO
      a.append(12 + 30 + 4 + 1 + 10 + 2 + 1 + 12, ' ');  // INT_ANC to INT_DIV
      a += devise;                             // INT_DEVISE
      a.append(4 + 6 + 1, ' ');                // INT_ANCIEN, INT_RAPDOR, INT_LP1
      // INT_EICCCP to INT_LE_GED.
      a.append(6 + 8 + 5 + 5 + 5 + 64 + 16 + 16 + 13 + 32 + 10 + 32 + 1 + 12 + 1 + 32 + 32, ' ');
      AjouterZoneIN(a, ana.ANA_N1, 20);
      AjouterZoneIN(a, ana.ANA_N2, 20);
      AjouterZoneIN(a, ana.ANA_N3, 20);
      EcrireLigneIN(a);
    }
  }
  EcrireLigneIN("3");
  ecrivain.Fermer();
}

}  // namespace kel
