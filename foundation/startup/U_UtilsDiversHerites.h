// The older free-function names of the general utility unit, kept for older code: each passes its
// arguments unchanged to the class function that now holds the behaviour and returns its result. New code
// calls the class functions. Whatever the callee raises passes through.
//
// The data-access names are in data/U_UtilsDiversBddHerites.h, the window ones with the windows library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELChaine.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/U_KELLangue.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// The legacy copy of the display kinds, same values in the same order, passed to the formatter by position.
enum TTypeChamp {
  tcAlphaNum, tcNumerique, tcMonnetaire, tcPourcentage, tcMonnetaireSansZeroEtCts, tcMonnetaireSansZero,
  tc4Decimales, tcMonnetaireSansCts, tcMonnetaireCpt, tcMonnetaireSansZeroEtCtsCpt, tcMonnetaireSansZeroCpt,
  tcMonnetaireSansCtsCpt, tcPersonnalise, tcDate1, tcDate2, tc4DecimalesSansZeros, tc3DecimalesSansZeros,
  tc5Decimales
};

namespace herite_detail {
// Passing by position is only right while both lists stay aligned: checked here, value by value.
constexpr bool Alignes() {
  constexpr std::pair<TTypeChamp, TKELTypeChamp> paires[] = {
      {tcAlphaNum, ktcAlphaNum}, {tcNumerique, ktcNumerique}, {tcMonnetaire, ktcMonnetaire},
      {tcPourcentage, ktcPourcentage}, {tcMonnetaireSansZeroEtCts, ktcMonnetaireSansZeroEtCts},
      {tcMonnetaireSansZero, ktcMonnetaireSansZero}, {tc4Decimales, ktc4Decimales},
      {tcMonnetaireSansCts, ktcMonnetaireSansCts}, {tcMonnetaireCpt, ktcMonnetaireCpt},
      {tcMonnetaireSansZeroEtCtsCpt, ktcMonnetaireSansZeroEtCtsCpt},
      {tcMonnetaireSansZeroCpt, ktcMonnetaireSansZeroCpt}, {tcMonnetaireSansCtsCpt, ktcMonnetaireSansCtsCpt},
      {tcPersonnalise, ktcPersonnalise}, {tcDate1, ktcDate1}, {tcDate2, ktcDate2},
      {tc4DecimalesSansZeros, ktc4DecimalesSansZeros}, {tc3DecimalesSansZeros, ktc3DecimalesSansZeros},
      {tc5Decimales, ktc5Decimales}};
  for (const auto& [ancien, nouveau] : paires)
    if (static_cast<int>(ancien) != static_cast<int>(nouveau)) return false;
  return static_cast<int>(tc5Decimales) + 1 == 18;
}
static_assert(Alignes(), "TTypeChamp must list the display kinds of TKELTypeChamp in the same order");
constexpr TKELTypeChamp Kind(TTypeChamp t) { return static_cast<TKELTypeChamp>(t); }
}  // namespace herite_detail

// ---- Text ------------------------------------------------------------------------------------------------
inline int32_t PosIgnoreCase(const std::string& SousChaine, const std::string& Chaine) {
  return KELChaine::PosIgnoreCase(SousChaine, Chaine);
}
inline std::string ExtraireEltSyntaxical(std::string& Chaine, char Separateur) {
  return KELChaine::ExtraireEltSyntaxical(Chaine, Separateur, false);
}
inline std::string ExtraireEltSyntaxical(std::string& Chaine, const std::string& Separateur) {
  return KELChaine::ExtraireEltSyntaxical(Chaine, Separateur, false);
}
inline Currency ChaineEnMonnaie(const std::string& Chaine) { return KELChaine::ConvertirChaineEnCurr(Chaine); }
inline std::string ConvertirEnMajuscule(const std::string& Chaine) { return KELChaine::ConvertirEnMajuscule(Chaine); }
inline void CaracteresCodeAutorise(char32_t& Key, bool AutoriserDiese, bool AutoriserMeta) {
  KELChaine::CaracteresCodeAutorise(Key, AutoriserDiese, AutoriserMeta);
}
inline int32_t ConvertirEnEntier(const std::string& Chaine) { return KELChaine::ConvertirEnEntier(Chaine, true); }
inline std::string FormaterMemo(const std::string& Memo) { return KELMemo::Formater(Memo); }
inline bool VerifierTailleRichText(const std::string& RichText) { return KELRichText::VerifierTailleRichText(RichText); }
inline std::string Traduire(const std::string& Contexte, const std::string& Chaine, uint8_t Langue) {
  return KELLangue::Traduire(Contexte, Chaine, Langue);
}

// ---- SQL literals -----------------------------------------------------------------------------------------
inline std::string ValSQLMonnaie(Currency Valeur) { return KELValSQL::Monnaie(Valeur); }
inline std::string ValSQLDouble(double Valeur) { return KELValSQL::Double(Valeur); }
inline std::string ValSQLBooleenFrancais(bool Valeur) { return KELValSQL::BooleenFrancais(Valeur); }
inline std::string ValSQLJetBooleen(bool Valeur) { return KELValSQLJet::Instance().Booleen(Valeur); }

// ---- Rounding and display formats -------------------------------------------------------------------------
inline int64_t Arrondi(double Valeur) { return KELFormater::Arrondi(Valeur); }
inline int64_t Arrondi(Currency Valeur) { return KELFormater::Arrondi(Valeur); }
inline double ArrondiDecimal(double Valeur, int Decimales) { return KELFormater::ArrondiDecimal(Valeur, Decimales); }
inline Currency ArrondiDecimal(Currency Valeur, int Decimales) { return KELFormater::ArrondiDecimal(Valeur, Decimales); }
inline Currency ArrondiMonnetaire(double Valeur) { return KELFormater::ArrondiMonnetaire(Valeur); }
inline Currency ArrondiMonnetaire(Currency Valeur) { return KELFormater::ArrondiMonnetaire(Valeur); }
inline std::string FormaterZero(TTypeChamp Fmt) { return KELFormater::Zero(herite_detail::Kind(Fmt)); }
inline std::string FormaterChaine(const std::string& Chaine, TTypeChamp Fmt) {
  return KELFormater::Chaine(Chaine, herite_detail::Kind(Fmt));
}
inline std::string FormaterNombre(long double Nombre, TTypeChamp Fmt) {
  return KELFormater::Nombre(Nombre, herite_detail::Kind(Fmt));
}
inline std::string FormaterNombre(Currency Nombre, TTypeChamp Fmt) {
  return KELFormater::Nombre(Nombre, herite_detail::Kind(Fmt));
}
inline std::string FormaterDate(TDateTime Date, TTypeChamp Fmt) { return KELFormater::Date(Date, herite_detail::Kind(Fmt)); }

// ---- Dates ------------------------------------------------------------------------------------------------
inline bool VerifDate(const std::string& Date) { return KELDateHeure::VerifDate(Date); }
inline bool VerifDate(uint16_t Annee, uint16_t Mois, uint16_t Jour) { return KELDateHeure::VerifDate(Annee, Mois, Jour); }
inline int32_t NbJoursMois(int32_t Mois, int32_t Annee) { return KELDateHeure::NbJoursMois(Mois, Annee); }

// ---- Parameters, logs, settings ----------------------------------------------------------------------------
inline bool ParametreExiste(const std::string& Param) { return KELParametre::Existe(Param); }
inline std::string LireParametre(const std::string& Param, char Separateur = '=', char SepParams = ' ') {
  return KELParametre::Lire(Param, Separateur, SepParams);
}
inline void Signaler(const std::string& Chaine) { KELLog::Signaler(Chaine); }
inline void EcrireLog(const std::string& Methode, const std::string& Chaine) { KELLog::Ecrire(Methode, Chaine); }
inline bool LogEstActif() { return KELLog::EstActive(); }
inline std::string LireRegistre(HKEY Racine, const std::string& Cle, const std::string& Entree) {
  return KELRegistre::Lire(Racine, Cle, Entree);
}

// ---- Files, paths, processes -------------------------------------------------------------------------------
inline void ChercherFichiers(const std::string& Repertoire, const std::string& Masque, TStringList& Liste) {
  KELFichier::Chercher(Repertoire, Masque, Liste, faReadOnly | faHidden | faSysFile | faArchive);
}
inline int32_t CompterNombreLignes(const std::string& Fichier) { return KELFichier::CompterNombreLignes(Fichier); }
inline int32_t ExecDOS(const std::string& Programme, bool ControlerExistance, TAffichage Affichage = SW_SHOWNORMAL) {
  return KELExecuter::ExecDOS(Programme, ControlerExistance, Affichage);
}
inline bool CheminEstRelatif(const std::string& Chemin) { return KELChemin::CheminEstRelatif(Chemin); }
inline std::string CheminBureau() { return KELChemin::CheminBureau(); }
inline bool EstProcessusActif(const std::string& Nom) { return KELSysteme::EstProcessusActif(Nom); }

// ---- Numbers and passwords ---------------------------------------------------------------------------------
inline int32_t HexaEnEntier(const std::string& Texte) { return HexaVersEntier(Texte); }
inline std::string CrypterMotDePasse(const std::string& MotDePasse, uint8_t Cle, bool Administrateur) {
  return BrouillerMotDePasse(MotDePasse, Cle, Administrateur);
}
inline std::string DecrypterMotDePasse(const std::string& Texte, uint8_t Cle) { return DebrouillerMotDePasseAuto(Texte, Cle); }

}  // namespace kel
